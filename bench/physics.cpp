// Physics ticks of a crowded match: every body walks, casts two rays and checks the ground
// every tick, as the enemies do.
#include <benchmark/benchmark.h>

#include "engine/log.h"
#include "engine/physics.h"
#include "engine/world.h"

namespace {

constexpr int kGround = 10;
constexpr int kWall = 13;
constexpr int kEnemy = 9;

// The queries of an enemy's physics tick: a wall ray ahead, an edge ray down and a ground
// circle at the feet.
class Walker : public gb::Component {
 public:
  float speed = 1;
  int hits = 0;
  void FixedUpdate() override {
    const gb::Vec2 at = transform().position().xy();
    const float ahead = speed > 0 ? 1.0f : -1.0f;
    if (gb::Physics2D::Raycast(world(), at + gb::Vec2{0.6f * ahead, 0}, {ahead, 0}, 1,
                               1 << kWall | 1 << kEnemy))
      speed = -speed;
    if (gb::Physics2D::Raycast(world(), at + gb::Vec2{0.6f * ahead, -0.4f}, {0, -1}, 3,
                               1 << kGround))
      ++hits;
    if (gb::Physics2D::OverlapCircle(world(), at + gb::Vec2{0, -0.5f}, 0.2f, 1 << kGround))
      ++hits;
    transform().TranslateWorld({speed * time().deltaTime, 0, 0});
  }
};

void Static(gb::World& world, gb::Vec2 at, gb::Vec2 size, int layer) {
  gb::GameObject& o = world.CreateObject("Level");
  o.SetLayer(layer);
  o.transform().SetPosition(at);
  o.AddComponent<gb::BoxCollider2D>()->size = size;
}

// Rows of 100 walkers, each row on a floor 110 m wide between two walls.
void BuildMatch(gb::World& world, int bodies) {
  const int rows = (bodies + 99) / 100;
  for (int row = 0; row < rows; ++row) {
    const float y = row * 6.0f;
    Static(world, {55, y - 0.5f}, {110, 1}, kGround);
    Static(world, {-0.5f, y + 2}, {1, 4}, kWall);
    Static(world, {110.5f, y + 2}, {1, 4}, kWall);
  }
  for (int i = 0; i < bodies; ++i) {
    gb::GameObject& o = world.CreateObject("Enemy");
    o.SetLayer(kEnemy);
    o.transform().SetPosition({5.0f + (i % 100) * 1.0f, (i / 100) * 6.0f + 0.5f, 0});
    o.AddComponent<gb::Rigidbody2D>();
    o.AddComponent<gb::BoxCollider2D>()->size = {0.6f, 1};
    o.AddComponent<Walker>()->speed = i % 2 ? 1.0f : -1.0f;
  }
}

// One frame of 0.02 s: exactly one physics tick with its 3 queries per body.
void BM_PhysicsTickWithQueries(benchmark::State& state) {
  gb::Log::SetConsole(false);
  gb::World world;
  gb::PhysicsSystem physics(world);
  BuildMatch(world, static_cast<int>(state.range(0)));
  for (int i = 0; i < 50; ++i)  // let everything land
    world.Frame(0.02f);
  for (auto _ : state)
    world.Frame(0.02f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["queries/tick"] = static_cast<double>(3 * state.range(0));
}
BENCHMARK(BM_PhysicsTickWithQueries)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The queries alone, against the settled match of 1,000 bodies.
void BM_RayCast(benchmark::State& state) {
  gb::Log::SetConsole(false);
  gb::World world;
  gb::PhysicsSystem physics(world);
  BuildMatch(world, 1000);
  world.Frame(0.02f);
  float x = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(gb::Physics2D::Raycast(world, {x, 2}, {0, -1}, 3, 1 << kGround));
    x = x > 100 ? 0 : x + 0.37f;
  }
}
BENCHMARK(BM_RayCast);

void BM_OverlapCircle(benchmark::State& state) {
  gb::Log::SetConsole(false);
  gb::World world;
  gb::PhysicsSystem physics(world);
  BuildMatch(world, 1000);
  world.Frame(0.02f);
  float x = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(gb::Physics2D::OverlapCircle(world, {x, 0}, 0.2f, 1 << kGround));
    x = x > 100 ? 0 : x + 0.37f;
  }
}
BENCHMARK(BM_OverlapCircle);

}  // namespace
