// Main-thread CPU of whole frames of the shipped game, drawing included: Z01A01 as it opens,
// and a busy Z01A01 (40 enemies with animators and bodies, as many alive as its "enemies"
// counter says, 60 shots, 3 gadgets, their floating bars and the HUD). The target is a 1280×720
// window with SDL's accelerated renderer where there is a display (run under `xvfb-run -a` for
// Mesa's software OpenGL), else the offscreen software renderer; each line's label names the
// renderer (the "gpu" counter: 1 for a GPU's). Also start-up to the first menu frame, the
// menu-to-area switch (its longest frame). Sound is on (SDL_AUDIODRIVER=dummy where there is no
// device), as in a player's game.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/services.h"
#include "bench_setup.h"
#include "combat/enemy_attacker.h"
#include "combat/life_attributes.h"

namespace {

using gb::bench::ThreadSeconds;
using gb::bench::WallSeconds;

// The renderer measured, for the output: SDL's name of it and where it draws.
std::string RendererName(const gb::SdlRenderer& r) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(r.sdl(), &info);
  return std::string(info.name ? info.name : "?") + (r.window() ? " window" : " offscreen");
}

std::unique_ptr<gb::Renderer> Target(bool& gpu, std::string& name) {
  std::string error;
  auto target = gb::SdlRenderer::OpenWindow("bench", 1280, 720, error);
  if (!target)
    target = gb::SdlRenderer::Offscreen(1280, 720, error);
  gpu = target && target->window() && !target->software();
  name = target ? RendererName(*target) : "none";
  return target;
}

struct Game {
  gb::Content content{GB_CONTENT_DIR};
  std::unique_ptr<gb::GameServices> game;
  bool gpu = false;
  std::string renderer;

  bool Open(const std::string& scene) {
    gb::bench::QuietDataDir("gb_bench_draw");
    std::vector<gb::LoadError> errors;
    if (!content.LoadProject(errors))
      return false;
    // Drawn while the window opens, once SDL has started, as the game does (with no display the
    // start fails and the offscreen target is measured).
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    gb::PrepareArt(content.dir() + "/art");
    game = std::make_unique<gb::GameServices>(content, /*silent=*/false, Target(gpu, renderer));
    return game->LoadFirstScene(scene, errors);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      game->world.Frame(1.0f / 60);
  }
  void Make(const char* tmpl, int count, gb::Vec3 from, gb::Vec3 step) {
    std::vector<gb::LoadError> errors;
    const gb::Template* t = content.FindTemplate(tmpl, errors);
    for (int i = 0; t && i < count; ++i)
      game->world.Instantiate(t, from + step * static_cast<float>(i));
  }
  // Enemies alive now: fallen ones lie on until they are taken away, and are not counted.
  int EnemiesAlive() const {
    int n = 0;
    game->world.ForEachObjectOfType<EnemyAttacker>([&](EnemyAttacker& e) {
      const auto* life = e.GetComponent<Life_Attributes>();
      n += life && life->isAlive;
    });
    return n;
  }
  int Count(const char* name) const {
    int n = 0;
    game->world.ForEachObjectOfType<gb::SpriteRenderer>(
        [&](gb::SpriteRenderer& r) { n += r.gameObject().name() == name; });
    return n;
  }
};

// Frames timed by the main thread's CPU clock; `topUp` keeps the scene as busy between frames.
template <class TopUp>
void TimeFrames(benchmark::State& state, Game& g, TopUp topUp) {
  double worst = 0;
  for (auto _ : state) {
    topUp();
    const double start = ThreadSeconds();
    g.game->world.Frame(1.0f / 60);
    const double spent = ThreadSeconds() - start;
    worst = std::max(worst, spent);
    state.SetIterationTime(spent);
  }
  state.counters["gpu"] = g.gpu;
  state.SetLabel(g.renderer);
  state.counters["sprites"] = g.game->render.spritesDrawn();
  if (const auto* sdl = dynamic_cast<const gb::SdlRenderer*>(&g.game->render.renderer()))
    state.counters["sprite_calls"] = sdl->spriteCalls();
  state.counters["worst_ms"] = worst * 1e3;
}

// Wall time from nothing to the first drawn frame of the main menu: content, art, sound,
// services, the menu scene. Once, and first in the program, so nothing is made yet (the sound
// clips, once made, are kept for the program's life).
void BM_StartToFirstMenuFrame(benchmark::State& state) {
  for (auto _ : state) {
    const double start = WallSeconds();
    Game g;
    if (!g.Open("MainMenu"))
      return state.SkipWithError("MainMenu does not load");
    g.Frames(1);
    state.SetIterationTime(WallSeconds() - start);
    state.SetLabel(g.renderer);
  }
}
BENCHMARK(BM_StartToFirstMenuFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FrameZ01A01(benchmark::State& state) {
  Game g;
  if (!g.Open("Z01A01"))
    return state.SkipWithError("Z01A01 does not load");
  g.Frames(120);  // the mission start's curtain has gone
  TimeFrames(state, g, [] {});
}
BENCHMARK(BM_FrameZ01A01)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

// The busy frame; `particles` off leaves the content's particle effects out, so the two runs
// side by side show what sparks, flashes and bursts cost.
void BusyZ01A01(benchmark::State& state, bool particles) {
  Game g;
  if (!g.Open("Z01A01"))
    return state.SkipWithError("Z01A01 does not load");
  if (!particles)
    g.game->render.particles().SetEffects({});
  g.Frames(120);
  const char* enemies[] = {"enemies/z1_gunner", "enemies/z1_slasher", "enemies/z1_brute",
                           "enemies/z1_disc"};
  for (int i = 0; i < 4; ++i)
    g.Make(enemies[i], 10, {6.0f + i * 0.5f, 2, 0}, {1.3f, 0, 0});
  g.Make("gadgets/key_cracker", 1, {2, 1, 0}, {});
  g.Make("gadgets/turret", 1, {4, 1, 0}, {});
  g.Make("gadgets/shield", 1, {8, 1, 0}, {});
  g.Frames(10);
  // Shots fly off and vanish: the scene is topped up to 60 before each frame. The enemies are
  // not: the counter is how many were alive, on average over the frames timed.
  long alive = 0;
  auto topUp = [&] {
    const int missing = 60 - g.Count("Shot");
    if (missing > 0)
      g.Make("shots/bullet01", missing, {0, 3, 0}, {0.3f, 0.05f, 0});
    alive += g.EnemiesAlive();
  };
  if (const char* shot = std::getenv("GB_BENCH_SHOT"); shot && particles) {
    // The same seeded frame on every build, to compare pictures pixel by pixel: 8 s in, the
    // mission's board gone.
    for (int i = 0; i < 480; ++i) {
      topUp();
      g.Frames(1);
    }
    g.game->render.RequestScreenshot(shot);
    g.Frames(1);
    g.game->render.FinishScreenshots();
    alive = 0;
  }
  TimeFrames(state, g, topUp);
  state.counters["enemies"] = static_cast<double>(alive) / static_cast<double>(state.iterations());
  state.counters["enemies_at_end"] = g.EnemiesAlive();
  state.counters["particles"] = static_cast<double>(g.game->render.particles().count());
  state.counters["texture_MB"] =
      static_cast<double>(g.game->render.renderer().textureBytes()) / (1 << 20);
}
void BM_FrameBusyZ01A01(benchmark::State& state) {
  BusyZ01A01(state, true);
}
void BM_FrameBusyZ01A01NoParticles(benchmark::State& state) {
  BusyZ01A01(state, false);
}
BENCHMARK(BM_FrameBusyZ01A01)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_FrameBusyZ01A01NoParticles)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

// The menu asks for Z01A01 after a second in the menu, as a player's tap comes: the longest
// frame (wall time) until the area has drawn a few times.
void BM_MenuToAreaSwitch(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Game g;
    if (!g.Open("MainMenu"))
      return state.SkipWithError("MainMenu does not load");
    g.Frames(30);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    state.ResumeTiming();
    double worst = 0;
    g.game->world.LoadScene("Z01A01");
    for (int i = 0; i < 4; ++i) {
      const double start = WallSeconds();
      g.game->world.Frame(1.0f / 60);
      worst = std::max(worst, WallSeconds() - start);
    }
    state.SetIterationTime(worst);
    state.SetLabel(g.renderer);
  }
}
BENCHMARK(BM_MenuToAreaSwitch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
