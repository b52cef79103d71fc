#include "app/window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/back_key.h"
#include "app/debug_overlay.h"
#include "app/focus_pause.h"
#include "app/run_input.h"
#include "app/sdl_events.h"
#include "app/services.h"
#include "engine/input.h"
#include "engine/input/devices.h"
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

int RunWindow(const Options& o) {
  Content content(o.contentDir);
  std::vector<LoadError> errors;
  if (!content.LoadProject(errors)) {
    for (const LoadError& e : errors)
      std::cerr << "error: " << e.ToString() << "\n";
    std::cerr << "gatebreaker: the content in " << o.contentDir << " is broken\n";
    return 1;
  }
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
  PrepareArt(content.dir() + "/art");
  std::string error;
  std::unique_ptr<SdlRenderer> window =
      SdlRenderer::OpenWindow("Gatebreaker", o.screenWidth, o.screenHeight, error);
  if (!window) {
    std::cerr << "gatebreaker: no display: " << error << "\n";
    return kNoDisplay;
  }
  SDL_Window* sdlWindow = window->window();
  SDL_Renderer* sdlRenderer = window->sdl();
  GameServices game(content, o.mute, std::move(window));
  World& world = game.world;
  SetWindowIcon(sdlWindow, game.render.art());
  if (std::string why; !o.language.empty() && !game.UseLanguage(o.language, why)) {
    std::cerr << "gatebreaker: --language: " << why << "\n";
    return 2;
  }
  InputDevices devices(game.input, game.ui, game.bindings, &game.capture);
  // A phone is played by touch until a pad or a keyboard says otherwise; its screen is the
  // system's, so fullscreen and vertical sync are the desktop's alone.
  const bool phone = !kDesktop;
  if (phone)
    game.input.SetDeviceInUse(InputDevice::Touch);
  // The options screen's changes reach the window and the devices at once.
  int shownFull = -1, shownSync = -1;
  auto applyWindow = [&] {
    const int full = game.settings.At("display.fullscreen") == true;
    const int sync = game.settings.At("display.vsync") != false;
    if (phone)
      return;
    if (full != shownFull)
      SDL_SetWindowFullscreen(sdlWindow, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (sync != shownSync)
      SDL_RenderSetVSync(sdlRenderer, sync);
    shownFull = full;
    shownSync = sync;
  };
  applyWindow();
  const int windowListener = game.settings.AddListener([&] {
    applyWindow();
    devices.SetBindings(game.ReadBindings());
  });
  const PointerMapper pointers(sdlWindow, game.render);
  DebugOverlay debug;
  game.render.AddOverlay([&debug](World& w, Painter& p) { debug.Draw(w, p); });

  RunInput scripts;
  std::string inputError;
  if (!scripts.Open(o, game.settings, world, inputError)) {
    std::cerr << "gatebreaker: " << inputError << "\n";
    return 2;
  }
  const std::vector<std::string>& list = content.project().buildList;
  const std::string scene = o.scene.empty() && !list.empty() ? list.front() : o.scene;
  FieldSets sets(world, o.sets, scene);
  errors.clear();
  if (!game.LoadFirstScene(scene, errors)) {
    for (const LoadError& e : errors)
      std::cerr << "error: " << e.ToString() << "\n";
    std::cerr << "gatebreaker: --scene: cannot load scene '" << scene << "'\n";
    return 1;
  }
  for (const LoadError& e : errors)
    Log::Error(e.ToString());
  if (!sets.error().empty()) {
    std::cerr << "gatebreaker: --set: " << sets.error() << "\n";
    return 2;
  }

  bool running = true;
  FocusPause focus(game.input);
  BackKey back(game.input);
  long frames = 0;
  std::vector<bool> shotTaken(o.screenshots.size(), false);
  FramePacing pacing;
  bool wasAway = false;
  Uint64 last = SDL_GetPerformanceCounter();
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  while (running) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      if (ev.type == SDL_QUIT)
        running = false;
      if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        focus.Lost();
        game.audio->SetPaused(true);
        // A phone may close a game in the background without another frame.
        Data2Save::WritePendingSaves(world);
      }
      if (ev.type == SDL_APP_WILLENTERBACKGROUND || ev.type == SDL_APP_TERMINATING)
        Data2Save::WritePendingSaves(world);
      if (back.Handle(ev))
        continue;
      if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        focus.Gained();
        game.audio->SetPaused(false);
      }
      if (ev.type == SDL_KEYDOWN && IsFullscreenKey(ev.key) && kDesktop) {
        ToggleFullscreen(sdlWindow, game.settings);
        continue;
      }
      if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_F3 && !ev.key.repeat) {
        debug.Toggle();
        continue;
      }
      HandleEvent(pointers.Map(ev), devices);
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const float realDt = static_cast<float>((now - last) / ticksPerSecond);
    last = now;
    if (!focus.runFrames()) {
      // Game time and sound stand while the window is in the background.
      SDL_Delay(50);
      wasAway = true;
      continue;
    }
    if (frames > 0 && !wasAway)  // the first frame carries the scene load
      pacing.Add(realDt);
    wasAway = false;
    debug.SetFrameTime(realDt);
    scripts.Pump(world);
    // A window's frame is gone once shown: ask for it before the frame that reaches T.
    for (size_t i = 0; i < o.screenshots.size(); ++i)
      if (!shotTaken[i] && world.time().time + realDt >= o.screenshots[i].time) {
        shotTaken[i] = true;
        game.render.RequestScreenshot(o.screenshots[i].file);
      }
    world.Frame(realDt);
    focus.FrameDone();
    // --frames and --seconds end a windowed run too (smoke tests under a virtual display).
    ++frames;
    if ((o.frames && frames >= *o.frames) || (o.seconds && world.time().time >= *o.seconds))
      running = false;
  }
  game.settings.RemoveListener(windowListener);
  Log::Info(pacing.Summary());
  return 0;
}

}  // namespace gb
