#include <gtest/gtest.h>

#include "engine/fixtures.h"
#include "engine/log.h"

using gbtest::Calls;
using gbtest::Recorder;

namespace {

class Routines : public ::testing::Test {
 protected:
  void SetUp() override { Calls().clear(); }
  Recorder* Make(const std::string& label) {
    auto* r = world.CreateObject(label).AddComponent<Recorder>();
    r->label = label;
    r->noteHooks = false;
    Calls().clear();
    return r;
  }
  // Runs whole frames of 0.1 s of real time until `seconds` of real time have passed.
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i)
      world.Frame(0.1f);
  }
  int Count(const std::string& call) {
    return static_cast<int>(std::count(Calls().begin(), Calls().end(), call));
  }
  gb::World world;
};

gb::Routine Steps(int* reached) {
  *reached = 1;
  co_await gb::Wait{1.0f};
  *reached = 2;
  co_await gb::NextFrame{};
  *reached = 3;
}

TEST_F(Routines, RunAtOnceToTheFirstWaitThenOnGameTime) {
  Recorder* r = Make("a");
  r->StartRoutine(r->Blink());
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a:Blink 0"})) << "the first step is synchronous";
  Run(0.4f);
  EXPECT_EQ(Count("a:Blink 1"), 0);
  Run(0.1f);
  EXPECT_EQ(Count("a:Blink 1"), 1) << "a 0.5 s wait ends on the frame that reaches 0.5 s";
  Run(0.5f);
  EXPECT_EQ(Count("a:Blink 2"), 1);
  EXPECT_EQ(world.scheduler().size(), 0u);
}

TEST_F(Routines, NextFrameWaitsForTheFollowingFrame) {
  Recorder* r = Make("a");
  int reached = 0;
  r->StartRoutine(Steps(&reached));
  EXPECT_EQ(reached, 1);
  Run(1.0f);
  EXPECT_EQ(reached, 2);
  world.Frame(0.1f);
  EXPECT_EQ(reached, 3);
}

TEST_F(Routines, WaitsCountScaledTimeAndStandStillAtScaleZero) {
  Recorder* r = Make("a");
  r->StartRoutine(r->Blink());
  world.time().timeScale = 0;
  Run(10);
  EXPECT_EQ(Count("a:Blink 1"), 0);
  world.time().timeScale = 0.5f;
  Run(0.9f);
  EXPECT_EQ(Count("a:Blink 1"), 0);
  Run(0.1f);  // one real second at half speed is the 0.5 s of game time
  EXPECT_EQ(Count("a:Blink 1"), 1);
}

TEST_F(Routines, StartAndStopByName) {
  Recorder* r = Make("a");
  EXPECT_TRUE(r->StartRoutine("Blink"));
  EXPECT_TRUE(r->StartRoutine("Blink"));
  EXPECT_EQ(Count("a:Blink 0"), 2);
  r->StopRoutine("Blink");
  Run(2);
  EXPECT_EQ(Count("a:Blink 1"), 0);

  gb::LogCapture log;
  EXPECT_FALSE(r->StartRoutine("NoSuchRoutine"));
  EXPECT_EQ(log.Count(gb::LogLevel::Warning), 1);
}

TEST_F(Routines, StopByNameLeavesRoutinesStartedByValue) {
  Recorder* r = Make("a");
  r->StartRoutine(r->Blink());
  r->StartRoutine("Blink");
  r->StopRoutine("Blink");
  Run(1);
  EXPECT_EQ(Count("a:Blink 2"), 1);
}

TEST_F(Routines, StopAllStopsOnlyTheComponentsOwn) {
  Recorder* a = Make("a");
  Recorder* b = Make("b");
  a->StartRoutine(a->Blink());
  a->StartRoutine("Blink");
  b->StartRoutine(b->Blink());
  a->StopAllRoutines();
  Run(1);
  EXPECT_EQ(Count("a:Blink 2"), 0);
  EXPECT_EQ(Count("b:Blink 2"), 1);
}

gb::Routine StopsItself(Recorder& r) {
  r.Note("before");
  co_await gb::Wait{0.1f};
  r.StopAllRoutines();
  r.Note("after stop");  // the running step finishes; nothing after its next wait runs
  co_await gb::Wait{0.1f};
  r.Note("never");
}

TEST_F(Routines, ARoutineMayStopItself) {
  Recorder* r = Make("a");
  r->StartRoutine(StopsItself(*r));
  Run(1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a:before", "a:after stop"}));
  EXPECT_EQ(world.scheduler().size(), 0u);
}

TEST_F(Routines, EndWithTheObjectThatRunsThem) {
  Recorder* r = Make("a");
  r->StartRoutine(r->Blink());
  r->Destroy(&r->gameObject());
  world.Frame(0.1f);  // the object goes at the end of this frame
  Run(2);
  EXPECT_EQ(Count("a:Blink 1"), 0);
  EXPECT_EQ(world.scheduler().size(), 0u);
}

TEST_F(Routines, EndWithTheObjectWhoseCodeTheyAre) {
  // The flow of a match runs its routines on a lasting object; they end with the match.
  Recorder* owner = Make("owner");
  Recorder* runner = Make("runner");
  world.KeepOnLoad(runner->gameObject());
  runner->StartRoutine(owner->Blink());
  EXPECT_EQ(Count("owner:Blink 0"), 1);
  owner->StopAllRoutines();  // not the owner's to stop: it does not run it
  owner->Destroy(&owner->gameObject());
  world.Frame(0.1f);
  Run(2);
  EXPECT_EQ(Count("owner:Blink 1"), 0);
  EXPECT_EQ(world.scheduler().size(), 0u);
}

TEST_F(Routines, InvokeCallsAMessageAfterADelayOfGameTime) {
  Recorder* r = Make("a");
  r->Invoke("Ping", 0.3f);
  EXPECT_TRUE(r->IsInvoking("Ping"));
  Run(0.2f);
  world.time().timeScale = 0;
  Run(5);
  EXPECT_EQ(Count("a:Ping"), 0);
  world.time().timeScale = 1;
  Run(0.1f);
  EXPECT_EQ(Count("a:Ping"), 1);
  EXPECT_FALSE(r->IsInvoking("Ping"));

  r->Invoke("Ping", 0.1f);
  r->CancelInvoke("Ping");
  r->Invoke("Blink", 0.1f);  // a routine's name starts the routine
  Run(1);
  EXPECT_EQ(Count("a:Ping"), 1);
  EXPECT_EQ(Count("a:Blink 0"), 1);

  gb::LogCapture log;
  r->Invoke("Nobody", 0);
  world.Frame(0.1f);
  EXPECT_EQ(log.Count(gb::LogLevel::Warning), 1);
}

TEST_F(Routines, InvokesAndRoutinesRunInStartOrder) {
  Recorder* r = Make("a");
  r->StartRoutine(r->Blink());  // due at 0.5
  r->Invoke("Ping", 0.5f);
  r->Invoke("PingText", 0.2f);  // due first, but started after the others
  Run(0.5f);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a:Blink 0", "a:PingText ", "a:Blink 1", "a:Ping"}));
}

}  // namespace

namespace {

// Starts a routine and an invoke from its OnDestroy, as a careless component might.
class StartsOnDestroy : public gb::Component {
 public:
  void OnDestroy() override {
    StartRoutine(Forever());
    Invoke("Nothing", 0.1f);
  }
  gb::Routine Forever() {
    for (;;)
      co_await gb::NextFrame{};
  }
};

TEST(RoutinesOnDestroy, AnObjectOnItsWayOutStartsNothing) {
  gb::World world;
  gb::GameObject& obj = world.CreateObject("Doomed");
  obj.AddComponent<StartsOnDestroy>();
  world.Destroy(obj);
  world.Frame(0.1f);
  EXPECT_EQ(world.scheduler().size(), 0u);
  world.Frame(0.1f);  // nothing left to resume on freed memory (the sanitizers would say)
}

}  // namespace
