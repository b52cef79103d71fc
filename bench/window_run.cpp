// The window run of a busy scene: a real 1280×720 window with SDL's accelerated renderer and
// vertical sync as the game sets them, the busy Z01A01 (40 enemies with animators and bodies
// kept topped up, 60 shots, the three gadgets, their floating bars, the HUD) played for 20 s of
// wall time by the game's own frame loop. It prints frames a second, the slowest frame and the
// main thread's CPU per frame: the game's part, the part spent handing the frame to the driver
// (SDL_RenderPresent), and the CPU of every other thread (a software GPU's drawing threads,
// the sound mixer). Where no window can open it prints one line saying so and exits 0.
//
//   SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" build/bin/bench_window_run
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/services.h"
#include "bench_setup.h"
#include "combat/life_attributes.h"
#include "engine/log.h"
#include "hero/player_movement.h"

namespace {

constexpr double kSeconds = 20;
constexpr double kRefresh = 1.0 / 60;
constexpr int kEnemies = 40, kShots = 60;

const auto ThreadCpu = gb::bench::ThreadSeconds;
const auto ProcessCpu = gb::bench::ProcessSeconds;
const auto Wall = gb::bench::WallSeconds;

// The window's renderer with the main thread's CPU in SDL_RenderPresent counted apart: there
// the driver takes the frame's batched drawing (with a software GPU, its vertex work too).
class TimedWindow : public gb::Renderer {
 public:
  explicit TimedWindow(std::unique_ptr<gb::SdlRenderer> window) : m_window(std::move(window)) {}
  gb::SdlRenderer& window() { return *m_window; }
  double presentCpu = 0;

  gb::Vec2 targetSize() const override { return m_window->targetSize(); }
  void SetArt(const gb::Art* art) override { m_window->SetArt(art); }
  void BeginFrame(gb::Rect viewport, gb::Color background) override {
    m_window->BeginFrame(viewport, background);
  }
  void DrawSprite(const gb::SpriteDraw& sprite) override { m_window->DrawSprite(sprite); }
  void PrepareSprites(const std::vector<int>& scene, const std::vector<int>& flashes) override {
    m_window->PrepareSprites(scene, flashes);
  }
  size_t textureBytes() const override { return m_window->textureBytes(); }
  gb::Painter& painter() override { return m_window->painter(); }
  bool ReadPixels(gb::Image& out) override { return m_window->ReadPixels(out); }
  void EndFrame() override {
    const double start = ThreadCpu();
    m_window->EndFrame();
    presentCpu += ThreadCpu() - start;
  }

 private:
  std::unique_ptr<gb::SdlRenderer> m_window;
};

// Why no window run can be had here, or "" when one can.
std::string NoDisplay() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return SDL_GetError();
  // SDL falls back to drivers that show nothing where there is no display.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy")
    return "only SDL's " + driver + " video driver";
  return {};
}

std::string GlRendererName() {
  using GetString = const unsigned char* (*)(unsigned);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get && SDL_GL_GetCurrentContext() ? get(0x1F01) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

struct Busy {
  gb::Content& content;
  gb::World& world;
  std::vector<gb::Handle<gb::GameObject>> enemies, shots;

  void Make(const char* name, gb::Vec3 at, std::vector<gb::Handle<gb::GameObject>>* into) {
    std::vector<gb::LoadError> errors;
    if (const gb::Template* t = content.FindTemplate(name, errors))
      if (gb::GameObject* made = world.Instantiate(t, at); made && into)
        into->push_back(made);
  }
  void Gadgets() {
    Make("gadgets/key_cracker", {2, 1, 0}, nullptr);
    Make("gadgets/turret", {4, 1, 0}, nullptr);
    Make("gadgets/shield", {8, 1, 0}, nullptr);
  }
  // Fallen enemies and spent shots come back before the frame, so every frame is as busy; the
  // hero is kept alive, or the game-over board would empty the scene.
  void TopUp() {
    static const char* kinds[] = {"enemies/z1_gunner", "enemies/z1_slasher", "enemies/z1_brute",
                                  "enemies/z1_disc"};
    auto gone = [](const gb::Handle<gb::GameObject>& h) { return !h || h->destroyPending(); };
    std::erase_if(enemies, gone);
    std::erase_if(shots, gone);
    for (int i = static_cast<int>(enemies.size()); i < kEnemies; ++i)
      Make(kinds[i % 4], {6.0f + static_cast<float>(i % 10) * 1.3f + (i / 10) * 0.5f, 2, 0},
           &enemies);
    for (int i = static_cast<int>(shots.size()); i < kShots; ++i)
      Make("shots/bullet01", {0.3f * static_cast<float>(i % 20), 3 + 0.05f * (i % 20), 0}, &shots);
    if (auto* hero = world.FindObjectOfType<PlayerMovement>())
      if (auto* life = hero->GetComponent<Life_Attributes>())
        life->hP = life->maxHP;
  }
};

struct Figures {
  std::vector<double> intervals;  // wall time from one frame's start to the next one's
  double gameCpu = 0, presentCpu = 0, worstCpu = 0, otherCpu = 0;
  long frames = 0;
  int sprites = 0;  // world sprites drawn in the last frame
};

void Report(const Figures& f, const std::string& renderer, bool paced) {
  const double wall = [&] {
    double s = 0;
    for (double d : f.intervals)
      s += d;
    return s;
  }();
  const double slowest =
      f.intervals.empty() ? 0 : *std::max_element(f.intervals.begin(), f.intervals.end());
  const long late = std::count_if(f.intervals.begin(), f.intervals.end(),
                                  [](double d) { return d > 2 * kRefresh; });
  const double n = static_cast<double>(std::max(1L, f.frames));
  std::printf(
      "window run: busy Z01A01 (%d enemies, %d shots, 3 gadgets, bars, HUD; %d sprites), "
      "1280x720, %s\n",
      kEnemies, kShots, f.sprites, renderer.c_str());
  if (paced)
    std::printf("  vsync does not wait on this display (no refresh): frames paced at 60 Hz\n");
  std::printf("  %ld frames in %.1f s: %.1f a second, slowest %.1f ms, %ld over 33 ms\n", f.frames,
              wall, wall > 0 ? static_cast<double>(f.intervals.size()) / wall : 0.0, slowest * 1e3,
              late);
  std::printf(
      "  main thread CPU a frame: %.2f ms (game and drawing %.2f ms, present %.2f ms), "
      "worst %.2f ms, of a %.1f ms budget\n",
      (f.gameCpu + f.presentCpu) / n * 1e3, f.gameCpu / n * 1e3, f.presentCpu / n * 1e3,
      f.worstCpu * 1e3, kRefresh * 1e3);
  const double main = f.gameCpu + f.presentCpu, all = std::max(1e-9, main + f.otherCpu);
  std::printf(
      "  other threads CPU a frame (a software GPU's drawing, sound): %.2f ms; the main "
      "thread has %.0f %% of the process's CPU, the other threads %.0f %%\n",
      f.otherCpu / n * 1e3, 100 * main / all, 100 * f.otherCpu / all);
}

int Run() {
  gb::Log::SetConsole(false);
  if (const std::string why = NoDisplay(); !why.empty()) {
    std::printf("window run: skipped, no display (%s)\n", why.c_str());
    return 0;
  }
  gb::bench::QuietDataDir("gb_bench_window");

  gb::Content content{GB_CONTENT_DIR};
  std::vector<gb::LoadError> errors;
  if (!content.LoadProject(errors)) {
    std::printf("window run: the content in %s does not load\n", GB_CONTENT_DIR);
    return 1;
  }
  std::string error;
  std::unique_ptr<gb::SdlRenderer> sdl = gb::SdlRenderer::OpenWindow("bench", 1280, 720, error);
  if (!sdl || sdl->software()) {
    std::printf("window run: skipped, no accelerated window (%s)\n",
                sdl ? "software renderer" : error.c_str());
    return 0;
  }
  auto timed = std::make_unique<TimedWindow>(std::move(sdl));
  TimedWindow& window = *timed;
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(window.window().sdl(), &info);
  SDL_RenderSetVSync(window.window().sdl(), 1);  // as the game's default "display.vsync"
  const std::string renderer =
      std::string(info.name ? info.name : "?") + " on " + GlRendererName() + ", vsync on";

  gb::GameServices game(content, /*silent=*/false, std::move(timed));
  if (!game.LoadFirstScene("Z01A01", errors)) {
    std::printf("window run: Z01A01 does not load\n");
    return 1;
  }
  Busy busy{content, game.world, {}, {}};
  // The mission start's curtain goes, then the scene fills. A display without a refresh (a
  // virtual one) lets a vsync'd present return at once: these frames tell, and the run then
  // waits out each 60 Hz period as a display's refresh would.
  std::vector<double> warmUp;
  for (int i = 0; i < 120; ++i) {
    const double start = Wall();
    game.world.Frame(static_cast<float>(kRefresh));
    warmUp.push_back(Wall() - start);
  }
  std::sort(warmUp.begin(), warmUp.end());
  const bool paced = warmUp[warmUp.size() / 2] < 0.8 * kRefresh;
  busy.Gadgets();

  Figures f;
  const double mainAtStart = ThreadCpu(), allAtStart = ProcessCpu();
  double last = Wall();
  const double end = last + kSeconds;
  double nextAt = last;
  while (last < end) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
    }
    busy.TopUp();
    const double now = Wall();
    const double realDt = now - last;
    last = now;
    if (f.frames > 0)
      f.intervals.push_back(realDt);
    const double cpu = ThreadCpu();
    const double present = window.presentCpu;
    game.world.Frame(static_cast<float>(std::min(realDt, 0.1)));
    const double spent = ThreadCpu() - cpu;
    f.presentCpu += window.presentCpu - present;
    f.gameCpu += spent - (window.presentCpu - present);
    f.worstCpu = std::max(f.worstCpu, spent);
    ++f.frames;
    if (paced) {
      nextAt = std::max(nextAt + kRefresh, Wall());
      std::this_thread::sleep_for(std::chrono::duration<double>(nextAt - Wall()));
    }
  }
  f.otherCpu = (ProcessCpu() - allAtStart) - (ThreadCpu() - mainAtStart);
  f.sprites = game.render.spritesDrawn();
  Report(f, renderer, paced);
  return 0;
}

}  // namespace

int main() {
  return Run();
}
