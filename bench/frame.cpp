// The frame loop and the scene-wide searches at the sizes of a busy match and beyond.
#include <benchmark/benchmark.h>

#include "engine/log.h"
#include "engine/world.h"

namespace {

class Spinner : public gb::Component {
 public:
  float angle = 0;
  void Update() override { angle += time().deltaTime; }
};

class Marker : public gb::Component {};

// One frame with 10,000 ticking components.
void BM_FrameWith10000Components(benchmark::State& state) {
  gb::Log::SetConsole(false);
  gb::World world;
  for (int i = 0; i < state.range(0); ++i)
    world.CreateObject("o").AddComponent<Spinner>();
  world.Frame(1.0f / 60);
  for (auto _ : state)
    world.Frame(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWith10000Components)->Arg(10000);

// All components of a type among many objects of which ten match: the cost follows the ten,
// so the time stays flat as the scene grows.
void BM_FindTenAmongMany(benchmark::State& state) {
  gb::World world;
  for (int i = 0; i < state.range(0); ++i) {
    gb::GameObject& o = world.CreateObject("o");
    o.AddComponent<Spinner>();
    if (i % (state.range(0) / 10) == 0)
      o.AddComponent<Marker>();
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(world.FindObjectsOfType<Marker>());
}
BENCHMARK(BM_FindTenAmongMany)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace
