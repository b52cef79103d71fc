/*
 * Checks which hooks World::Frame runs, in what order and how often. Components and StepSystem
 * push to the same Calls() log, so one comparison shows how component hooks and system steps
 * interleave. The log outlives a test, so the fixture clears it in SetUp, while each test gets its
 * own world. Tests choose the frame length to decide how many 0.02 s physics ticks fall into a
 * frame.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/fixtures.h"

using gbtest::Calls;
using gbtest::Recorder;

namespace {

// Notes the frame steps that engine services run in.
class StepSystem : public gb::System {
 public:
  void PhysicsStep(gb::World&, float) override { Calls().push_back("sys:PhysicsStep"); }
  void Animate(gb::World&, float) override { Calls().push_back("sys:Animate"); }
  void Draw(gb::World&) override { Calls().push_back("sys:Draw"); }
  void ObjectDestroyed(gb::GameObject& o) override {
    Calls().push_back("sys:Destroyed " + o.name());
  }
};

class FrameLoop : public ::testing::Test {
 protected:
  void SetUp() override { Calls().clear(); }
  gb::World world;
  StepSystem steps;
};

TEST_F(FrameLoop, RunsTheStepsOfAFrameInOrder) {
  world.AddSystem(&steps);
  auto* r = world.CreateObject("A").AddComponent<Recorder>();
  r->label = "a";
  Calls().clear();  // Awake ran at creation.
  // A zero delay does not run Ping on the spot: it comes after Update in the next frame, and being
  // a single shot it is absent from the second.
  r->Invoke("Ping", 0);
  // 0.02 s of game time: exactly one physics tick.
  world.Frame(0.02f);
  r->Destroy(&r->gameObject());
  world.Frame(0.02f);
  const std::vector<std::string> expected = {
      "a:Start", "a:FixedUpdate", "sys:PhysicsStep", "a:Update", "a:Ping", "sys:Animate",
      "a:LateUpdate", "sys:Draw",
      // The destroyed object still has its whole frame; it goes at the end.
      "a:FixedUpdate", "sys:PhysicsStep", "a:Update", "sys:Animate", "a:LateUpdate", "sys:Draw",
      "sys:Destroyed A", "a:OnDestroy"};
  EXPECT_EQ(Calls(), expected);
}

TEST_F(FrameLoop, PhysicsTicksFollowGameTime) {
  auto* r = world.CreateObject("A").AddComponent<Recorder>();
  auto ticks = [&] { return std::count(Calls().begin(), Calls().end(), "r:FixedUpdate"); };
  for (int i = 0; i < 60; ++i)
    world.Frame(1.0f / 60);
  // Sixty frames carry fifty ticks, so some frames have none and the leftover time passes from one
  // frame to the next.
  EXPECT_EQ(ticks(), 50);  // one second at 0.02 s per tick

  Calls().clear();
  world.time().timeScale = 0;
  for (int i = 0; i < 60; ++i)
    world.Frame(1.0f / 60);
  EXPECT_EQ(ticks(), 0);
  EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "r:Update"), 60) << "frames still tick";

  Calls().clear();
  world.time().timeScale = 1;
  world.Frame(5.0f);  // a stall counts as a third of a second at most
  // A third of a second holds 16 ticks of 0.02 s, and time left from before can add one; the full
  // 5 s would give 250.
  EXPECT_LE(ticks(), 18);
  EXPECT_FLOAT_EQ(r->time().deltaTime, 1.0f / 3.0f);
}

TEST_F(FrameLoop, ATinyOrBrokenStepCannotHangAFrame) {
  // Only the ticks are counted: before the cap a 1e-9 s step ran millions of them a frame.
  world.time().fixedDeltaTime = 1e-9f;
  world.Frame(1.0f / 60);
  EXPECT_EQ(world.time().physicsTicksThisFrame, world.time().maximumPhysicsTicks);
  world.Frame(1.0f / 60);
  EXPECT_EQ(world.time().physicsTicksThisFrame, world.time().maximumPhysicsTicks)
      << "the time that was not ticked is dropped, not carried over";

  for (const float step : {0.0f, -0.02f, std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity()}) {
    world.time().fixedDeltaTime = step;
    world.Frame(1.0f / 60);
    EXPECT_EQ(world.time().physicsTicksThisFrame, 0) << step;
  }
  // The four frames above amount to about 0.067 s. Had that time been kept, the next frame would
  // run 4 ticks instead of 1.
  world.time().fixedDeltaTime = 0.02f;
  world.Frame(0.02f);
  EXPECT_EQ(world.time().physicsTicksThisFrame, 1);
}

TEST_F(FrameLoop, InactiveObjectsAndDisabledComponentsDoNotTick) {
  gb::GameObject& parent = world.CreateObject("P");
  gb::GameObject& child = world.CreateObject("C", &parent);
  auto* r = child.AddComponent<Recorder>();
  // Awake ran inside AddComponent, under the default label, which is why the log shows r:Awake but
  // c:Start.
  r->label = "c";
  parent.SetActive(false);
  world.Frame(0.01f);
  r->SetEnabled(false);
  parent.SetActive(true);
  world.Frame(0.01f);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"r:Awake"})) << "awake at creation only";
  r->SetEnabled(true);
  // Start was held back until the component could tick. The physics tick due at 0.02 s fell in the
  // second frame, while the component was disabled, so no FixedUpdate shows here.
  world.Frame(0.01f);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"r:Awake", "c:Start", "c:Update", "c:LateUpdate"}));
}

TEST_F(FrameLoop, AnObjectCreatedInactiveWakesWhenFirstShown) {
  gb::GameObject& parent = world.CreateObject("P");
  parent.SetActive(false);
  auto* r = world.CreateObject("C", &parent).AddComponent<Recorder>();
  r->label = "c";
  EXPECT_TRUE(Calls().empty());
  // Awake runs inside SetActive, without a frame, and showing the object again does not repeat it.
  parent.SetActive(true);
  parent.SetActive(false);
  parent.SetActive(true);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"c:Awake"}));
}

TEST_F(FrameLoop, ComponentsAddedDuringAFrameStartOnTheNext) {
  gb::GameObject& obj = world.CreateObject("A");
  // Two frames of 0.005 s stay below one physics tick, so no FixedUpdate can shift the indexes
  // checked below.
  world.Frame(0.005f);
  auto* r = obj.AddComponent<Recorder>();
  r->label = "late";
  EXPECT_EQ(Calls(), (std::vector<std::string>{"r:Awake"}));
  world.Frame(0.005f);
  EXPECT_EQ(Calls()[1], "late:Start");
  EXPECT_EQ(Calls()[2], "late:Update");
}

// Types that have only some of the hooks: each takes part in the passes it has.
struct Mover : gb::Component {
  void Update() override { Calls().push_back(gameObject().name() + ":Update"); }
};
struct Follower : gb::Component {
  void Start() override { Calls().push_back(gameObject().name() + ":Start"); }
  void LateUpdate() override { Calls().push_back(gameObject().name() + ":LateUpdate"); }
};
struct Plain : gb::Component {};
struct Walker : Mover {
  void FixedUpdate() override { Calls().push_back(gameObject().name() + ":FixedUpdate"); }
};
class Hidden : public gb::Component {
  void Update() override { Calls().push_back(gameObject().name() + ":Update"); }
};

TEST_F(FrameLoop, EachComponentTicksInThePassesItsTypeHasInCreationOrder) {
  // Checked when the test is compiled: HooksOf gives a bit mask of the hooks a type overrides,
  // itself or through a base.
  static_assert(gb::detail::HooksOf<Plain>() == 0);
  static_assert(gb::detail::HooksOf<Walker>() == (gb::kUpdateHook | gb::kFixedUpdateHook),
                "a hook of a base class counts");
  static_assert(gb::detail::HooksOf<Hidden>() == gb::kUpdateHook, "a private one counts too");
  world.CreateObject("m").AddComponent<Mover>();
  world.CreateObject("f").AddComponent<Follower>();
  world.CreateObject("p").AddComponent<Plain>();
  world.CreateObject("w").AddComponent<Walker>();
  world.CreateObject("h").AddComponent<Hidden>();
  // Each pass visits the objects in creation order, so Update goes m, w, h before LateUpdate
  // begins.
  world.Frame(0.02f);
  const std::vector<std::string> expected = {"f:Start",  "w:FixedUpdate", "m:Update",
                                             "w:Update", "h:Update",      "f:LateUpdate"};
  EXPECT_EQ(Calls(), expected);
}

}  // namespace
