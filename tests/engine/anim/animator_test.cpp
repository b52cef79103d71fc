/*
 * Steps a gb::Animator through small controllers written as JSON and checks the state it ends in,
 * the time spent there and the event messages it sent. Use loads a controller before parameters
 * are set. Most tests then call Advance, so the time that passes is the number they give; some
 * event tests go through world.Frame instead, where the time scale and the limit on a frame's
 * length count too. Messages land in the list behind Calls(), with "r:" in front, and their order
 * there is part of what is checked.
 */
#include <gtest/gtest.h>

#include "engine/anim/anim_fixture.h"
#include "engine/log.h"

using gbtest::AnimFixture;
using gbtest::Calls;

namespace {

using Strings = std::vector<std::string>;

// Two states; Idle goes to Next when `condition` holds.
std::string OneTransition(const std::string& condition) {
  // The condition is pasted between quotes as the only entry of "when", so it must not hold a
  // quote or a backslash itself. Next has no transitions, so once it is entered the state cannot
  // change again.
  return R"({"parameters": {"go": "trigger", "b": "bool", "n": "int"},
             "defaultState": "Idle",
             "states": {"Idle": {"transitions": [{"to": "Next", "when": [")" +
         condition + R"("]}]}, "Next": {}}})";
}

class AnimConditions : public AnimFixture {};

// Each kind of parameter is tried with a value that passes and one that fails, int comparisons at
// their edge: "n > 3" stays at 3 and moves at 4. Rows that set nothing test the starting values,
// false and 0.
TEST_F(AnimConditions, TriggersBoolsAndIntsChooseTheTransition) {
  struct Case {
    const char* condition;
    std::function<void(gb::Animator&)> set;
    bool moves;
  };
  const Case cases[] = {
      {"go", [](gb::Animator&) {}, false},
      {"go", [](gb::Animator& a) { a.SetTrigger("go"); }, true},
      {"b", [](gb::Animator&) {}, false},
      {"b", [](gb::Animator& a) { a.SetBool("b", true); }, true},
      {"!b", [](gb::Animator&) {}, true},
      {"b == false", [](gb::Animator& a) { a.SetBool("b", true); }, false},
      {"n == 3", [](gb::Animator& a) { a.SetInteger("n", 3); }, true},
      {"n == 3", [](gb::Animator& a) { a.SetInteger("n", 4); }, false},
      {"n != 3", [](gb::Animator& a) { a.SetInteger("n", 4); }, true},
      {"n > 3", [](gb::Animator& a) { a.SetInteger("n", 3); }, false},
      {"n > 3", [](gb::Animator& a) { a.SetInteger("n", 4); }, true},
      {"n < 0", [](gb::Animator& a) { a.SetInteger("n", -1); }, true},
      {"n < 0", [](gb::Animator&) {}, false},
  };
  for (const Case& c : cases) {
    // Loading anew for each row also starts the parameters over. The fifth row needs that: the
    // fourth left b true, yet "!b" must hold without anything being set.
    Use(OneTransition(c.condition));
    c.set(*animator);
    // Idle has no clip and its transition no exitTime, so a single short step is enough for a
    // condition that holds.
    animator->Advance(0.1f);
    EXPECT_EQ(animator->state, c.moves ? "Next" : "Idle") << c.condition;
  }
}

TEST_F(AnimConditions, ATriggerStaysSetUntilATransitionUsesIt) {
  // Busy waits out its clip before it looks at "go"; Idle ignores "go" altogether.
  Use(R"({"parameters": {"go": "trigger", "busy": "trigger"},
          "defaultState": "Idle",
          "states": {
            "Idle": {"transitions": [{"to": "Busy", "when": ["busy"]}]},
            "Busy": {"clip": "half", "transitions": [{"to": "Done", "when": ["go"], "exitTime": 1}]},
            "Done": {}},
          "clips": {"half": {"length": 0.5}}})");
  // "go" is set long before anything looks at it. Only Busy's transition names it, so a full
  // second in Idle must leave it as it is.
  animator->SetTrigger("go");
  animator->Advance(1.0f);
  EXPECT_EQ(animator->state, "Idle");
  EXPECT_TRUE(animator->GetTrigger("go")) << "no transition tested it";

  animator->SetTrigger("busy");
  // Idle is left at the start of this step, so Busy stands at 0.25 s of its 0.5 s clip afterwards.
  // "go" holds already, but exitTime 1 keeps the transition back until the clip ends.
  animator->Advance(0.25f);
  EXPECT_EQ(animator->state, "Busy");
  EXPECT_FALSE(animator->GetTrigger("busy")) << "spent by Idle -> Busy";
  EXPECT_TRUE(animator->GetTrigger("go"));

  // Busy reaches its end 0.25 s into this step of 0.3 s, which leaves 0.05 s for Done.
  animator->Advance(0.3f);
  EXPECT_EQ(animator->state, "Done");
  EXPECT_FALSE(animator->GetTrigger("go"));
  EXPECT_NEAR(animator->stateTime(), 0.05, 1e-6) << "the rest of the step is spent in Done";
}

TEST_F(AnimConditions, ExitTimeWaitsForThePointOfTheLoop) {
  Use(R"({"parameters": {"stop": "bool"},
          "defaultState": "Run",
          "states": {
            "Run": {"clip": "run", "transitions": [{"to": "Stop", "when": ["stop"], "exitTime": 0.5}]},
            "Stop": {}},
          "clips": {"run": {"length": 1, "loop": true}}})");
  // The half-way point at 0.5 s goes by while "stop" is still false. Setting it at 0.7 s must
  // therefore not leave Run at once; the next chance is at 1.5 s.
  animator->Advance(0.7f);
  animator->SetBool("stop", true);
  animator->Advance(0.7f);  // 1.4 s: the half-way point of the second loop is yet to come
  EXPECT_EQ(animator->state, "Run");
  // The step runs from 1.4 s to 1.6 s and crosses 1.5 s in its middle, so Stop gets the last 0.1
  // s.
  animator->Advance(0.2f);  // 1.6 s
  EXPECT_EQ(animator->state, "Stop");
  EXPECT_NEAR(animator->stateTime(), 0.1, 1e-6);
}

TEST_F(AnimConditions, AnyStateTransitionsLeaveEveryStateButSkipTheirOwn) {
  Use(R"({"parameters": {"die": "trigger", "hit": "trigger", "walk": "bool"},
          "defaultState": "Idle",
          "states": {
            "Idle": {"transitions": [{"to": "Walk", "when": ["walk"]}]},
            "Walk": {}, "Dead": {}, "Hurt": {"clip": "hurt"}},
          "anyState": [{"to": "Dead", "when": ["die"]},
                       {"to": "Hurt", "when": ["hit"], "canTransitionToSelf": true}],
          "clips": {"hurt": {"length": 1}}})");
  // The walk to another state first shows that "die" is answered from a state other than the
  // default one, though Walk lists no transitions itself.
  animator->SetBool("walk", true);
  animator->Advance(0.1f);
  ASSERT_EQ(animator->state, "Walk");
  animator->SetTrigger("die");
  animator->Advance(0.1f);
  EXPECT_EQ(animator->state, "Dead");
  animator->SetTrigger("die");
  animator->Advance(0.1f);
  EXPECT_EQ(animator->state, "Dead");
  EXPECT_TRUE(animator->GetTrigger("die")) << "Dead does not restart itself, so it is not spent";

  // "die" is still set from the check above. Left so, it could take the animator from Hurt
  // straight back to Dead.
  animator->ResetTrigger("die");
  animator->SetTrigger("hit");
  animator->Advance(0.5f);
  // Hurt is 0.5 s into its clip here. Without a restart the state time after the next step would
  // be 0.75 s; entering it anew gives 0.25 s.
  animator->SetTrigger("hit");
  animator->Advance(0.25f);
  EXPECT_EQ(animator->state, "Hurt");
  EXPECT_NEAR(animator->stateTime(), 0.25, 1e-6) << "a second hit restarts Hurt";
}

TEST_F(AnimConditions, AnUnknownParameterWarnsOncePerController) {
  const auto shared = gbtest::Controller(OneTransition("go"));
  gb::Animator* other = world.CreateObject("Other").AddComponent<gb::Animator>();
  animator->SetController(shared);
  other->SetController(shared);
  // Capturing starts once both animators have their controller, so the count below covers the
  // calls in the loop alone.
  gb::LogCapture log;
  // Three passes over two animators make nine faulty calls but only two different complaints:
  // "nope" is unknown, whether set or read, and "go" has the wrong kind. As the controller is
  // shared, the second animator adds no warning of its own.
  for (gb::Animator* a : {animator, other, animator}) {
    a->SetTrigger("nope");
    a->SetBool("go", true);  // a trigger, not a bool
    EXPECT_EQ(a->GetInteger("nope"), 0);
  }
  EXPECT_EQ(log.Count(gb::LogLevel::Warning), 2);
  EXPECT_TRUE(log.Contains("no parameter 'nope'"));
  EXPECT_TRUE(log.Contains("parameter 'go' is a trigger, not a bool"));
  // The refused SetBool must not have set the trigger by the way.
  EXPECT_FALSE(animator->GetTrigger("go"));
}

// Neither transition has a condition or an exit time, so each state can be left the moment it is
// entered and no time passes between them. A step that followed them to the end would never
// return; it has to give up after some number of transitions. The second Advance runs into the
// same loop and must not warn again.
TEST_F(AnimConditions, StatesThatLeadToEachOtherStopAndWarn) {
  Use(R"({"defaultState": "A", "states": {"A": {"transitions": [{"to": "B"}]},
                                           "B": {"transitions": [{"to": "A"}]}}})");
  gb::LogCapture log;
  animator->Advance(0.1f);
  animator->Advance(0.1f);
  EXPECT_EQ(log.Count(gb::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("transitions in one step"));
}

class AnimEvents : public AnimFixture {};

// The events of "once" are listed with 0.4 s before 0.1 s on purpose: they have to fire by time,
// not in the order of the file. The event at time 0 of "loop" fires on entry and again at each
// wrap.
TEST_F(AnimEvents, ALongFrameFiresEveryEventInOrderAcrossLoopsAndTransitions) {
  // Once plays 0.5 s and moves on to Loop, 0.3 s long. The frame is one second of game time.
  Use(R"({"defaultState": "Once",
          "states": {"Once": {"clip": "once", "transitions": [{"to": "Loop", "exitTime": 1}]},
                     "Loop": {"clip": "loop"}},
          "clips": {
            "once": {"length": 0.5, "events": [{"time": 0.4, "message": "PingInt", "int": 4},
                                              {"time": 0.1, "message": "PingInt", "int": 1}]},
            "loop": {"length": 0.3, "loop": true,
                     "events": [{"time": 0, "message": "PingInt", "int": 10},
                                {"time": 0.15, "message": "PingText", "string": "later"}]}}})");
  // The limit on a frame's length has to admit the whole second, or the clips would advance by
  // less than the test counts on.
  world.time().maximumDeltaTime = 1;
  world.Frame(1.0f);
  // Loop starts at 0.5 s: its events come at 0.5, 0.65, 0.8 and 0.95 s.
  EXPECT_EQ(Calls(), (Strings{"r:PingInt 1", "r:PingInt 4", "r:PingInt 10", "r:PingText later",
                              "r:PingInt 10", "r:PingText later"}));
  EXPECT_EQ(animator->state, "Loop");
  Calls().clear();
  // Loop goes from 0.2 s to 0.25 s of its second pass, which lies between the event at 0.15 s and
  // the wrap at 0.3 s.
  world.Frame(0.05f);
  EXPECT_TRUE(Calls().empty()) << "nothing fires twice";
}

TEST_F(AnimEvents, AnEventThatSetsATriggerCutsTheClipThere) {
  // The event at 0.5 s sets "go" on the animator itself; the event at 0.9 s never comes.
  Use(R"({"parameters": {"go": "trigger"}, "defaultState": "A",
          "states": {"A": {"clip": "a", "transitions": [{"to": "B", "when": ["go"]}]},
                     "B": {"clip": "b"}},
          "clips": {
            "a": {"length": 1, "loop": true,
                  "events": [{"time": 0.1, "message": "PingInt", "int": 1},
                             {"time": 0.5, "message": "SetTrigger", "string": "go"},
                             {"time": 0.9, "message": "PingInt", "int": 9}]},
            "b": {"length": 1, "events": [{"time": 0.3, "message": "PingInt", "int": 30}]}}})");
  // A runs to 0.5 s, where its event sets "go"; the transition is taken at that point and not at
  // the end of the step. B then gets the other 0.5 s and passes its event at 0.3 s.
  animator->Advance(1.0f);
  EXPECT_EQ(Calls(), (Strings{"r:PingInt 1", "r:PingInt 30"}));
  EXPECT_EQ(animator->state, "B");
  EXPECT_NEAR(animator->stateTime(), 0.5, 1e-6);
}

TEST_F(AnimEvents, TimeScaleZeroStopsAnimationsAndSwitchingOffStartsThemOver) {
  Use(R"({"parameters": {"go": "trigger"}, "defaultState": "A",
          "states": {"A": {"clip": "a", "transitions": [{"to": "B", "when": ["go"]}]}, "B": {}},
          "clips": {"a": {"length": 1, "loop": true,
                          "events": [{"time": 0.05, "message": "Ping"}]}}})");
  world.time().timeScale = 0;
  for (int i = 0; i < 10; ++i)
    world.Frame(0.1f);
  EXPECT_TRUE(Calls().empty());
  world.time().timeScale = 1;
  // One frame of 0.1 s passes the event at 0.05 s. Had the ten frozen frames moved the clip, there
  // would have been calls before this one.
  world.Frame(0.1f);
  EXPECT_EQ(Calls(), (Strings{"r:Ping"}));

  // B has no transition back, so finding the animator in A later can only come from starting over.
  animator->SetTrigger("go");
  world.Frame(0.1f);
  ASSERT_EQ(animator->state, "B");
  obj.SetActive(false);
  world.Frame(0.1f);
  obj.SetActive(true);
  // Only this frame counts after the restart: neither the time in B nor the frame spent switched
  // off may show up in the state time.
  world.Frame(0.01f);
  EXPECT_EQ(animator->state, "A");
  EXPECT_NEAR(animator->stateTime(), 0.01, 1e-6);
}

}  // namespace
