// Animators at the size of a crowded match: every one with sprite and position tracks, a
// looping clip with events, and a parameter set each frame.
#include <benchmark/benchmark.h>

#include "engine/anim.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/world.h"

namespace {

// Times whole world frames while every animator plays one shared controller, parsed once from
// kWalker. The clip's events send the message that Footsteps reflects as Step, so its handler runs
// on each object during the frame. One frame runs before timing starts, and each timed frame first
// sets a parameter on every animator.
class Footsteps : public gb::Component {
 public:
  int steps = 0;
  void Step() { ++steps; }
};

}  // namespace

GB_REFLECT(Footsteps) {
  gb::Reflect<Footsteps>("Footsteps").Message("Step", &Footsteps::Step);
}

namespace {

constexpr const char* kWalker = R"({"version": 1,
  "parameters": {"speed": "int", "die": "trigger"},
  "defaultState": "Walk",
  "states": {"Walk": {"clip": "walk", "transitions": [{"to": "Dead", "when": ["die"]}]},
             "Dead": {}},
  "clips": {"walk": {"length": 0.4, "loop": true,
    "tracks": [{"property": "sprite", "keys": [[0, "e/w0"], [0.1, "e/w1"], [0.2, "e/w2"], [0.3, "e/w3"]]},
               {"path": "Body", "property": "position", "keys": [[0, [0, 0]], [0.2, [0, 0.1]], [0.4, [0, 0]]]},
               {"property": "alpha", "keys": [[0, 1], [0.4, 0.8]]}],
    "events": [{"time": 0.1, "message": "Step"}, {"time": 0.3, "message": "Step"}]}}})";

void BM_AnimateFrame(benchmark::State& state) {
  gb::Log::SetConsole(false);
  std::vector<gb::LoadError> errors;
  auto controller = gb::ParseController(gb::Json::parse(kWalker), "walker", "walker", errors);
  gb::World world;
  gb::AnimationSystem animation(world);
  std::vector<gb::Animator*> animators;
  for (int i = 0; i < state.range(0); ++i) {
    gb::GameObject& o = world.CreateObject("enemy");
    // Named to match the path of the position track in kWalker.
    world.CreateObject("Body", &o);
    o.AddComponent<gb::SpriteRenderer>();
    o.AddComponent<Footsteps>();
    animators.push_back(o.AddComponent<gb::Animator>());
    animators.back()->SetController(controller);
  }
  world.Frame(1.0f / 60);
  int n = 0;
  for (auto _ : state) {
    // n runs on across animators and frames, so an animator is never handed the same value twice
    // in a row: with 1,000 of them the first gets 1, then 1001.
    for (gb::Animator* a : animators)
      a->SetInteger("speed", ++n);
    world.Frame(1.0f / 60);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimateFrame)->Arg(1000);

}  // namespace
