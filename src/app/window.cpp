#include "app/window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "app/back_key.h"
#include "app/debug_overlay.h"
#include "app/focus_pause.h"
#include "app/headless_target.h"
#include "app/run_input.h"
#include "app/sdl_events.h"
#include "app/services.h"
#include "app/start_up.h"
#include "engine/input.h"
#include "engine/input/devices.h"
#include "engine/input/pad_rumble.h"
#include "engine/log.h"
#include "progress/data2_save.h"

namespace gb {
namespace {

// How evenly a window run's frames came, logged at its end: a player sees the hitches, not the
// average. Frames after a stop in the background are left out.
struct FramePacing {
  long frames = 0;
  double seconds = 0, slowest = 0;
  long late = 0;  // frames that took longer than two refreshes at 60 Hz

  void Add(double dt) {
    ++frames;
    seconds += dt;
    slowest = std::max(slowest, dt);
    late += dt > 2.0 / 60 ? 1 : 0;
  }
  std::string Summary() const {
    char line[160];
    std::snprintf(line, sizeof line,
                  "Frame pacing: %ld frames in %.1f s (%.1f a second), slowest %.1f ms, %ld over "
                  "33 ms",
                  frames, seconds, seconds > 0 ? frames / seconds : 0.0, slowest * 1000, late);
    return line;
  }
};

// Mouse and touch positions come in window points; the interface wants pixels of the
// viewport inside the renderer's output (which high-DPI screens make larger than the window).
class PointerMapper {
 public:
  PointerMapper(SDL_Window* window, RenderSystem& render) : m_window(window), m_render(render) {}

  SDL_Event Map(SDL_Event ev) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(m_window, &ww, &wh);
    const Vec2 out = m_render.renderer().targetSize();
    const Rect vp = m_render.view().viewport;
    const float sx = out.x / float(ww), sy = out.y / float(wh);
    auto toViewport = [&](int& x, int& y) {
      x = static_cast<int>(x * sx - vp.x);
      y = static_cast<int>(y * sy - vp.y);
    };
    switch (ev.type) {
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        toViewport(ev.button.x, ev.button.y);
        break;
      case SDL_MOUSEMOTION:
        toViewport(ev.motion.x, ev.motion.y);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION:
        // Fingers come as 0..1 of the window; the interface reads them as 0..1 of the viewport.
        if (vp.w > 0 && vp.h > 0) {
          ev.tfinger.x = (ev.tfinger.x * out.x - vp.x) / vp.w;
          ev.tfinger.y = (ev.tfinger.y * out.y - vp.y) / vp.h;
        }
        break;
      default:
        break;
    }
    return ev;
  }

 private:
  SDL_Window* m_window;
  RenderSystem& m_render;
};

// The key and the options screen's toggle are one setting.
void ToggleFullscreen(SDL_Window* window, Settings& settings) {
  const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  settings.Set("display.fullscreen", !full);
}

// The window's class (X11) and app id (Wayland) are the desktop entry's name, so docks and
// alt-tab find the entry and its icon; one set in the environment stays.
void NameTheWindowClass() {
  setenv("SDL_VIDEO_X11_WMCLASS", GB_APP_ID, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", GB_APP_ID, 0);
}

// The installed icons' drawing (the sprite icon/app) as the window's own, for the desktops that
// take it from the window rather than from the entry.
void SetWindowIcon(SDL_Window* window, const Art& art) {
  const SpriteArt* icon = art.Find("icon/app");
  if (!icon || icon->image.empty()) {
    Log::Warning("The window has no icon: the art has no sprite icon/app");
    return;
  }
  const Image& image = icon->image;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(image.pixels.data()), image.width,
                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Warning(std::string("The window has no icon: ") + SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

bool IsFullscreenKey(const SDL_KeyboardEvent& key) {
  if (key.repeat)
    return false;
  return key.keysym.sym == SDLK_F11 ||
         (key.keysym.sym == SDLK_RETURN && (key.keysym.mod & KMOD_ALT));
}

// A phone's screen is the game's whole window: there is no fullscreen to toggle.
#ifdef __ANDROID__
constexpr bool kDesktop = false;
#else
constexpr bool kDesktop = true;
#endif

}  // namespace

struct WindowRun::State {
  explicit State(const Options& o) : options(o), start(o) {}
  const Options& options;
  StartUp start;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  // The window's own devices; they go before the game they feed.
  std::optional<InputDevices> devices;
  std::optional<PointerMapper> pointers;
  std::optional<FocusPause> focus;
  std::optional<BackKey> back;
  DebugOverlay debug;
  int windowListener = -1;
  int shownFull = -1, shownSync = -1;
  bool backHeld = false;
  bool drawThis = true;  // --turbo draws the last of a shown frame's frames only
  long frames = 0;
  std::vector<bool> shotTaken;
  FramePacing pacing;
  bool wasAway = false;
  Uint64 last = 0;
  double lastFrameMs = 0;

  GameServices& game() { return start.game(); }
  void ApplyWindow();
  bool BackHandled(const SDL_Event& ev);
  void RunGameFrame(float dt);
};

// The options screen's changes reach the window and the devices at once. A phone's screen is
// the system's, so fullscreen and vertical sync are the desktop's alone.
void WindowRun::State::ApplyWindow() {
  const int full = game().settings.At("display.fullscreen") == true;
  const int sync = game().settings.At("display.vsync") != false;
  if (!kDesktop)
    return;
  if (full != shownFull)
    SDL_SetWindowFullscreen(window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (sync != shownSync)
    SDL_RenderSetVSync(renderer, sync);
  shownFull = full;
  shownSync = sync;
}

// The back key is the pause button; pressed while the pause board of a Resume is still closing
// (when the pause button does nothing), it asks for a pause that is kept until it takes.
bool WindowRun::State::BackHandled(const SDL_Event& ev) {
  if (ev.type == SDL_KEYDOWN && ev.key.keysym.scancode == SDL_SCANCODE_AC_BACK && !ev.key.repeat &&
      FocusPause::Resuming(game().world)) {
    focus->Ask();
    return true;
  }
  return back->Handle(ev);
}

WindowRun::WindowRun(const Options& options) : m(std::make_unique<State>(options)) {}

WindowRun::~WindowRun() {
  if (m->windowListener >= 0)
    m->game().settings.RemoveListener(m->windowListener);
  // The pads go before the game: its buzz must not reach for them.
  if (m->devices)
    m->game().UseHaptics(std::make_unique<NullHaptics>());
  if (m->frames > 0)
    Log::Info(m->pacing.Summary());
}

StartUp& WindowRun::start() {
  return m->start;
}

SDL_Window* WindowRun::window() const {
  return m->window;
}

int WindowRun::Open() {
  const Options& o = m->options;
  if (const int code = m->start.LoadProject(); code != 0)
    return code;
  // A phone's back button comes as a key (SDL_SCANCODE_AC_BACK) instead of closing the game.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  NameTheWindowClass();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    std::cerr << "gatebreaker: no display: " << SDL_GetError() << "\n";
    return kNoDisplay;
  }
  // The art is drawn on other threads while the window opens. Not before SDL has started: its
  // start may fork a helper (the D-Bus session launcher), and a child forked while the art's
  // threads hold the allocator's lock never gets it.
  PrepareArt(m->start.content().dir() + "/art");
  std::string error;
  std::unique_ptr<SdlRenderer> opened =
      SdlRenderer::OpenWindow("Gatebreaker", o.screenWidth, o.screenHeight, error);
  if (!opened) {
    std::cerr << "gatebreaker: no display: " << error << "\n";
    return kNoDisplay;
  }
  m->window = opened->window();
  m->renderer = opened->sdl();
  std::unique_ptr<Renderer> target = std::move(opened);
  // Of a turbo's frames only the last is shown: the others skip their pixels.
  if (o.turbo)
    target = std::make_unique<OnDemandRenderer>(std::move(target),
                                                [s = m.get()] { return s->drawThis; });
  const int code = m->start.Start(o.mute, std::move(target), [&](GameServices& game) {
    m->devices.emplace(game.input, game.ui, game.bindings, &game.capture);
    game.UseHaptics(std::make_unique<PadRumble>(m->devices->gamepad()));
    SetWindowIcon(m->window, game.render.art());
    // A phone is played by touch until a pad or a keyboard says otherwise.
    if (!kDesktop)
      game.input.SetDeviceInUse(InputDevice::Touch);
    m->ApplyWindow();
    m->windowListener = game.settings.AddListener([s = m.get()] {
      s->ApplyWindow();
      s->devices->SetBindings(s->game().ReadBindings());
    });
    m->pointers.emplace(m->window, game.render);
    game.render.AddOverlay([s = m.get()](World& w, Painter& p) { s->debug.Draw(w, p); });
  });
  if (code != 0)
    return code;
  m->focus.emplace(m->game().input, m->game().world);
  m->back.emplace(m->game().input);
  m->shotTaken.assign(o.screenshots.size(), false);
  m->last = SDL_GetPerformanceCounter();
  return 0;
}

void WindowRun::FocusLost(bool atOnce) {
  GameServices& game = m->game();
  const bool wasFocused = m->focus->runFrames();
  m->focus->Lost();
  game.audio->SetPaused(true);
  // A phone may close a game in the background without another frame.
  Data2Save::WritePendingSaves(game.world);
  if (atOnce && wasFocused) {
    m->RunGameFrame(0);
    m->focus->FrameDone();
  }
}

void WindowRun::FocusGained() {
  m->focus->Gained();
  m->game().audio->SetPaused(false);
}

void WindowRun::Back() {
  SDL_Event down{};
  down.type = SDL_KEYDOWN;
  down.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  m->BackHandled(down);
  m->backHeld = true;
}

void WindowRun::Pause() {
  m->focus->Ask();
}

bool WindowRun::away() const {
  return !m->focus->runFrames();
}

bool WindowRun::paused() const {
  return !m->focus->runFrames() || m->start.world().time().timeScale == 0;
}

long WindowRun::frames() const {
  return m->frames;
}

double WindowRun::lastFrameMs() const {
  return m->lastFrameMs;
}

void WindowRun::State::RunGameFrame(float dt) {
  World& world = game().world;
  start.scripts().Pump(world);
  // A window's frame is gone once shown: ask for it before the frame that reaches T.
  for (size_t i = 0; i < options.screenshots.size(); ++i)
    if (!shotTaken[i] && world.time().time + dt >= options.screenshots[i].time) {
      shotTaken[i] = true;
      game().render.RequestScreenshot(options.screenshots[i].file);
    }
  world.Frame(dt);
  ++frames;
}

bool WindowRun::Frame() {
  const Options& o = m->options;
  GameServices& game = m->game();
  World& world = game.world;
  const Uint64 begin = SDL_GetPerformanceCounter();
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  bool running = true;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    if (ev.type == SDL_QUIT)
      running = false;
    if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
      FocusLost();
    if (ev.type == SDL_APP_WILLENTERBACKGROUND || ev.type == SDL_APP_TERMINATING)
      Data2Save::WritePendingSaves(world);
    if (m->BackHandled(ev))
      continue;
    if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
      FocusGained();
    if (ev.type == SDL_KEYDOWN && IsFullscreenKey(ev.key) && kDesktop) {
      ToggleFullscreen(m->window, game.settings);
      continue;
    }
    if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_F3 && !ev.key.repeat) {
      m->debug.Toggle();
      continue;
    }
    HandleEvent(m->pointers->Map(ev), *m->devices);
  }
  const float realDt = static_cast<float>((begin - m->last) / ticksPerSecond);
  m->last = begin;
  if (!m->focus->runFrames()) {
    // Game time and sound stand while the window is in the background.
    m->wasAway = true;
    return running;
  }
  if (m->frames > 0 && !m->wasAway)  // the first frame carries the scene load
    m->pacing.Add(realDt);
  m->wasAway = false;
  m->debug.SetFrameTime(realDt);
  const int steps = o.turbo ? *o.turbo : 1;
  for (int i = 0; i < steps && running; ++i) {
    m->drawThis = i + 1 == steps;
    m->RunGameFrame(o.turbo ? 1.0f / 60 : realDt);
    m->focus->FrameDone();
    if (m->backHeld) {
      SDL_Event up{};
      up.type = SDL_KEYUP;
      up.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
      m->back->Handle(up);
      m->backHeld = false;
    }
    // --frames and --seconds end a windowed run too (smoke tests under a virtual display).
    if ((o.frames && m->frames >= *o.frames) || (o.seconds && world.time().time >= *o.seconds))
      running = false;
  }
  m->lastFrameMs = (SDL_GetPerformanceCounter() - begin) * 1000.0 / ticksPerSecond;
  return running;
}

int RunWindow(const Options& o) {
  WindowRun run(o);
  if (const int code = run.Open(); code != 0)
    return code;
  while (run.Frame())
    if (run.away())
      SDL_Delay(50);
  return 0;
}

}  // namespace gb
