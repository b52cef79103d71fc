/*
 * Checks when trigger callbacks fire, in what order and on which objects. TriggerLog components
 * record the calls as text, and the tests compare those lists after a known number of ticks. A
 * touching pair gives Enter on the first tick, Stay on each later one and a single Exit when it
 * parts by movement, disabling, hiding or a layer change; destruction is the exception and gives
 * none. Logs are often cleared midway so that a comparison covers only the latest step.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/physics_fixture.h"

using gbtest::Body;
using gbtest::PhysicsWorld;
using gbtest::PositionOf;
using gbtest::TriggerLog;
using Calls = std::vector<std::string>;

namespace {

// A still trigger pad and a body with no gravity that starts inside it.
struct PadAndBody {
  // Nothing has ticked when the constructor returns, so a test can still move, disable or launch
  // the walker before physics first sees the pair.
  explicit PadAndBody(Body body = Body::Dynamic) {
    gb::GameObject& pad = p.Box("Pad", {0, 0}, {2, 2});
    pad.GetComponent<gb::Collider2D>()->isTrigger = true;
    padLog = pad.AddComponent<TriggerLog>();
    gb::GameObject& walker = p.Box("Walker", {0, 0}, {1, 1}, body);
    // A static walker has no rigid body, so the pointer can be null here.
    if (auto* rb = walker.GetComponent<gb::Rigidbody2D>())
      rb->gravityScale = 0;
    walkerLog = walker.AddComponent<TriggerLog>();
    this->walker = &walker;
  }
  PhysicsWorld p;
  TriggerLog* padLog;
  TriggerLog* walkerLog;
  gb::GameObject* walker;
};

TEST(PhysicsTrigger, EntersOnceStaysEveryTickAndExits) {
  PadAndBody s;
  s.p.Ticks(4);
  // Four ticks give one Enter and three Stays: the tick that reports Enter does not report Stay as
  // well. Both objects are told, although only the pad is a trigger.
  EXPECT_EQ(s.padLog->calls, (Calls{"Enter Walker", "Stay Walker", "Stay Walker", "Stay Walker"}));
  EXPECT_EQ(s.walkerLog->calls, (Calls{"Enter Pad", "Stay Pad", "Stay Pad", "Stay Pad"}));

  s.padLog->calls.clear();
  s.walkerLog->calls.clear();
  s.walker->transform().SetPosition({5, 0, 0});
  s.p.Ticks(3);
  // At x = 5 the walker's left edge is at 4.5, well clear of the pad's edge at 1. Three ticks
  // yield one Exit, with no last Stay before it and nothing after.
  EXPECT_EQ(s.padLog->calls, (Calls{"Exit Walker"}));
  EXPECT_EQ(s.walkerLog->calls, (Calls{"Exit Pad"}));
}

TEST(PhysicsTrigger, ABodyEnteringInFlightIsSeenOnTheTickItArrives) {
  PadAndBody s;
  // Moved before the first tick, so the overlap at the starting place is never reported.
  s.walker->transform().SetPosition({-3, 0, 0});
  s.walker->GetComponent<gb::Rigidbody2D>()->SetVelocity({10, 0});
  // Edges meet once the walker has covered 1.5 m: 0.2 m per tick, so at tick 8.
  s.p.Ticks(7);
  // Seven ticks cover 1.4 m of the 1.5 m gap and the eighth reaches 1.6 m. Checking both sides of
  // that moment catches a call that comes a tick early as well as one that comes late.
  EXPECT_TRUE(s.padLog->calls.empty());
  s.p.Ticks(1);
  EXPECT_EQ(s.padLog->calls, (Calls{"Enter Walker"}));
}

// A still trigger without gravity is left asleep when moved by hand (a shot placed again):
// it still meets what it is put on, and a falling body moved the same way still falls.
TEST(PhysicsTrigger, AShotMovedByHandSleepsOnAndStillMeetsWhatItLandsOn) {
  PhysicsWorld p;
  gb::GameObject& shot = p.Box("Shot", {0, 10}, {0.4f, 0.4f}, Body::Dynamic);
  shot.GetComponent<gb::Rigidbody2D>()->gravityScale = 0;
  shot.GetComponent<gb::Collider2D>()->isTrigger = true;
  auto* log = shot.AddComponent<TriggerLog>();
  p.Box("Walker", {-20, 0}, {1, 2}, Body::Dynamic).GetComponent<gb::Rigidbody2D>()->gravityScale =
      0;
  // The floor's top is at y = -0.5, exactly under the crate, so the crate is at rest from the
  // start and can fall asleep. The shot, 0.4 high and placed at y = 0, touches the crate without
  // reaching the floor.
  p.Box("Floor", {20, -1}, {4, 1});
  gb::GameObject& crate = p.Box("Crate", {20, 0}, {1, 1}, Body::Dynamic);
  p.Seconds(1);  // everything asleep
  const std::pair<float, const char*> moves[] = {
      {-20, "Enter Walker"}, {20, "Enter Crate"}, {0, "Exit Crate"}};
  for (const auto& [x, call] : moves) {
    log->calls.clear();
    shot.transform().SetPosition({x, 0, 0});
    p.Ticks(2);
    // The list is searched rather than compared whole, because other calls share it: going from
    // the walker to the crate, for example, also records the exit from the walker.
    EXPECT_NE(std::find(log->calls.begin(), log->calls.end(), call), log->calls.end()) << call;
  }
  crate.transform().SetPosition({20, 5, 0});
  p.Ticks(5);
  // Five ticks are 0.1 s, in which a falling body drops about 0.05 m. A crate left asleep would
  // still be at exactly 5.
  EXPECT_LT(PositionOf(crate).y, 5 - 0.01f) << "a body with gravity moved by hand falls";
}

TEST(PhysicsTrigger, ADisabledColliderGivesNoCalls) {
  for (const char* side : {"pad", "walker"}) {
    PadAndBody s;
    // The comparison goes through std::string so that it looks at the characters; comparing two
    // const char pointers would compare addresses.
    gb::GameObject& off = side == std::string("pad") ? s.padLog->gameObject() : *s.walker;
    off.GetComponent<gb::Collider2D>()->SetEnabled(false);
    s.p.Ticks(3);
    EXPECT_TRUE(s.padLog->calls.empty()) << side;
    EXPECT_TRUE(s.walkerLog->calls.empty()) << side;
  }
}

TEST(PhysicsTrigger, TouchingStopsWhenAColliderIsDisabledOrItsObjectHidden) {
  PadAndBody s;
  s.p.Ticks(2);
  s.walker->GetComponent<gb::Collider2D>()->SetEnabled(false);
  s.p.Ticks(2);
  // Two ticks touching give Enter and Stay. Of the two ticks after disabling, only the first
  // reports anything: one Exit.
  EXPECT_EQ(s.padLog->calls, (Calls{"Enter Walker", "Stay Walker", "Exit Walker"}));
  s.walker->GetComponent<gb::Collider2D>()->SetEnabled(true);
  s.p.Ticks(1);
  // Enabling again counts as a new contact, so it begins with Enter and not with Stay.
  EXPECT_EQ(s.padLog->calls.back(), "Enter Walker");

  s.padLog->calls.clear();
  s.walker->SetActive(false);
  s.p.Ticks(1);
  EXPECT_EQ(s.padLog->calls, (Calls{"Exit Walker"})) << "the hidden walker gets no call";
}

// A shot with a kinematic body meets walls that have none; two pieces of level geometry never
// meet.
TEST(PhysicsTrigger, AtLeastOneSideNeedsARigidBody) {
  const std::pair<Body, bool> cases[] = {
      {Body::Static, false}, {Body::Kinematic, true}, {Body::Dynamic, true}};
  for (const auto& [body, meets] : cases) {
    PadAndBody s(body);
    s.p.Ticks(2);
    EXPECT_EQ(!s.padLog->calls.empty(), meets) << static_cast<int>(body);
  }
}

TEST(PhysicsTrigger, ACollidersCallsReachItsObjectAndTheBodyItIsPartOf) {
  PhysicsWorld p;
  gb::GameObject& wall = p.Box("Wall", {0, 0});
  gb::GameObject& grenade = p.world.CreateObject("Grenade");
  grenade.transform().SetPosition({0, 2, 0});
  grenade.AddComponent<gb::Rigidbody2D>()->gravityScale = 0;
  grenade.AddComponent<gb::CircleCollider2D>()->radius = 0.2f;
  auto* grenadeLog = grenade.AddComponent<TriggerLog>();
  gb::GameObject& touch = p.world.CreateObject("Touch", &grenade);
  // This puts the sensor at y = 0.5, right on the wall's top edge, while the grenade's own circle
  // ends at 1.8. Only the sensor can touch the wall.
  touch.transform().SetLocalPosition({0, -1.5f, 0});
  auto* sensor = touch.AddComponent<gb::CircleCollider2D>();
  sensor->radius = 0.2f;
  sensor->isTrigger = true;
  auto* touchLog = touch.AddComponent<TriggerLog>();
  auto* wallLog = wall.AddComponent<TriggerLog>();
  p.Ticks(1);
  EXPECT_EQ(touchLog->calls, (Calls{"Enter Wall"}));
  EXPECT_EQ(grenadeLog->calls, (Calls{"Enter Wall"}));
  // The wall is told the name of the object holding the collider, not of the body it belongs to,
  // and is told only once.
  EXPECT_EQ(wallLog->calls, (Calls{"Enter Touch"}));
}

TEST(PhysicsTrigger, TheCollisionMatrixAppliesToTriggers) {
  gbtest::TempProject project(R"({"version": 1, "buildList": [],
      "layers": {"Default": 0, "Shot": 14}, "ignoreCollisions": [["Shot", "Shot"]]})");
  PhysicsWorld p(project.content.get());
  // The helper makes kinematic triggers on layer 14. The two shots placed below overlap by half a
  // metre, so the missing "Enter B" is due to the matrix and not to distance.
  auto shot = [&](const char* name, float x) -> TriggerLog* {
    gb::GameObject& o = p.Box(name, {x, 0}, {1, 1}, Body::Kinematic, 14);
    o.GetComponent<gb::Collider2D>()->isTrigger = true;
    return o.AddComponent<TriggerLog>();
  };
  TriggerLog* a = shot("A", 0);
  shot("B", 0.5f);
  gb::GameObject& wall = p.Box("Wall", {0.5f, 0.5f});
  p.Ticks(1);
  EXPECT_EQ(a->calls, (Calls{"Enter Wall"}));
  // Nothing moves here. Putting the wall on the shots' layer makes the pair an ignored one, and
  // the contact already under way has to end with an Exit.
  wall.SetLayer(14);
  p.Ticks(1);
  EXPECT_EQ(a->calls, (Calls{"Enter Wall", "Exit Wall"})) << "a layer change refilters";
}

TEST(PhysicsTrigger, ADestroyedColliderLeavesWithoutCalls) {
  PadAndBody s;
  s.p.Ticks(1);
  s.p.world.Destroy(*s.walker);
  // The walker goes at the end of the next frame, after that frame's physics tick.
  s.p.Ticks(3);
  // The first tick after Destroy still gives a Stay, then the walker goes without an Exit. Only
  // the pad's log is read here, since the walker and its log component are gone by now.
  EXPECT_EQ(s.padLog->calls, (Calls{"Enter Walker", "Stay Walker"}));
}

}  // namespace
