// Main-thread CPU of a headless frame of Z01A01 with K enemies kept alive (10 to 320): what a
// crowd costs the game itself, drawing and sound left out as in a bot's or a test's run. The
// enemies of four kinds stand spread over the area's ground; the fallen are made again before
// each frame, and the hero is kept alive so the match goes on.
#include <benchmark/benchmark.h>

#include "app/services.h"
#include "bench_setup.h"
#include "combat/life_attributes.h"
#include "hero/player_movement.h"

namespace {

using gb::bench::ThreadSeconds;

// Z01A01's ground, between its pits and walls: where the crowd stands.
constexpr float kGround[][2] = {{5, 24}, {31, 45}, {51, 64}};

gb::Vec3 Spot(int i, int count) {
  float total = 0;
  for (const auto& g : kGround)
    total += g[1] - g[0];
  float along = total * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
  for (const auto& g : kGround) {
    if (along <= g[1] - g[0])
      return {g[0] + along, 1.5f, 0};
    along -= g[1] - g[0];
  }
  return {kGround[0][0], 1.5f, 0};
}

struct Crowd {
  gb::Content content{GB_CONTENT_DIR};
  std::unique_ptr<gb::GameServices> game;
  std::vector<gb::Handle<gb::GameObject>> enemies;

  bool Open() {
    gb::bench::QuietDataDir("gb_bench_crowd");
    std::vector<gb::LoadError> errors;
    if (!content.LoadProject(errors))
      return false;
    game = std::make_unique<gb::GameServices>(content, /*silent=*/true);
    return game->LoadFirstScene("Z01A01", errors);
  }
  static bool Alive(const gb::Handle<gb::GameObject>& h) {
    if (!h || h->destroyPending())
      return false;
    const auto* life = h->GetComponent<Life_Attributes>();
    return life && life->isAlive;
  }
  // Every fallen enemy replaced where it stood at the start, and the hero healed.
  void TopUp(int count) {
    static const char* kinds[] = {"enemies/z1_gunner", "enemies/z1_slasher", "enemies/z1_brute",
                                  "enemies/z1_disc"};
    enemies.resize(static_cast<size_t>(count));
    std::vector<gb::LoadError> errors;
    for (int i = 0; i < count; ++i) {
      if (Alive(enemies[static_cast<size_t>(i)]))
        continue;
      if (const gb::Template* t = content.FindTemplate(kinds[i % 4], errors))
        enemies[static_cast<size_t>(i)] = game->world.Instantiate(t, Spot(i, count));
    }
    if (auto* hero = game->world.FindObjectOfType<PlayerMovement>())
      if (auto* life = hero->GetComponent<Life_Attributes>())
        life->hP = life->maxHP;
  }
  int AliveCount() const {
    int n = 0;
    for (const auto& h : enemies)
      n += Alive(h);
    return n;
  }
};

void BM_HeadlessFrameWithEnemies(benchmark::State& state) {
  Crowd crowd;
  if (!crowd.Open())
    return state.SkipWithError("Z01A01 does not load");
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < 120; ++i) {  // the mission start's curtain has gone; the crowd has landed
    crowd.TopUp(count);
    crowd.game->world.Frame(1.0f / 60);
  }
  double worst = 0;
  long alive = 0;
  for (auto _ : state) {
    crowd.TopUp(count);
    const double start = ThreadSeconds();
    crowd.game->world.Frame(1.0f / 60);
    const double spent = ThreadSeconds() - start;
    worst = std::max(worst, spent);
    alive += crowd.AliveCount();
    state.SetIterationTime(spent);
  }
  state.counters["enemies"] = static_cast<double>(alive) / static_cast<double>(state.iterations());
  state.counters["worst_ms"] = worst * 1e3;
}
BENCHMARK(BM_HeadlessFrameWithEnemies)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600)
    ->Arg(10)
    ->Arg(40)
    ->Arg(80)
    ->Arg(160)
    ->Arg(320);

}  // namespace
