/*
 * Drives gravity, resting contact, kinematic carrying, transform-to-body syncing, mass, layers and
 * project gravity through short simulated scenes. The tests place objects in a PhysicsWorld, run
 * fixed ticks of 0.02 s, then read transforms back or probe with OverlapCircle. Changes made
 * through a transform or a component reach the simulation at the next tick, so a test edits first,
 * ticks second and checks last; SyncTransforms is the shortcut for queries between ticks. Expected
 * heights follow from box sizes: a shape rests with its centre half its height above the surface.
 * Tolerances of a few centimetres leave room for the solver.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/physics/physics_fixture.h"

using gb::Physics2D::OverlapCircle;
using gbtest::Body;
using gbtest::PhysicsWorld;
using gbtest::PositionOf;

namespace {

// A 10 m floor whose top is at y = 0.
gb::GameObject& Floor(PhysicsWorld& p, int layer = 0) {
  // The centre sits half the height below zero, which puts the top at y = 0. The floor spans x
  // from -5 to 5, so anything the tests move sideways has to stay inside that range to remain
  // supported.
  return p.Box("Floor", {0, -0.5f}, {10, 1}, Body::Static, layer);
}

TEST(PhysicsBody, AFallingBodyLandsAndRests) {
  PhysicsWorld p;
  Floor(p);
  gb::GameObject& crate = p.Box("Crate", {0, 5}, {1, 1}, Body::Dynamic);
  p.Seconds(0.5f);
  // Free fall for 0.5 s covers 0.5 * 9.81 * 0.25 = 1.23 m, so the crate should be near 3.77. The
  // extra 0.2 makes this an upper bound of about 3.97 that tolerates the error of stepwise
  // integration but fails for a body that hangs or falls slowly.
  EXPECT_LT(PositionOf(crate).y, 5 - 0.5f * 9.81f * 0.25f + 0.2f) << "falls under gravity";
  p.Seconds(2.5f);
  // Box2D keeps a polygon skin of 1 cm between resting shapes.
  EXPECT_NEAR(PositionOf(crate).y, 0.5f, 0.03f);
  EXPECT_NEAR(PositionOf(crate).x, 0, 1e-3f);
  EXPECT_NEAR(crate.GetComponent<gb::Rigidbody2D>()->velocity().y, 0, 1e-2f);
}

TEST(PhysicsBody, AKinematicBodyIsNotPushedAndFeelsNoGravity) {
  PhysicsWorld p;
  gb::GameObject& lift = p.Box("Lift", {0, 0}, {2, 1}, Body::Kinematic);
  gb::GameObject& crate = p.Box("Crate", {0, 3}, {1, 1}, Body::Dynamic);
  // A heavy load makes the point stronger: if contact forces could move the lift at all, 50 units
  // of mass resting on it would show up in the exact comparisons below.
  crate.GetComponent<gb::Rigidbody2D>()->mass = 50;
  p.Seconds(2);
  EXPECT_EQ(PositionOf(lift).x, 0);
  EXPECT_EQ(PositionOf(lift).y, 0);
  // The lift's top is at 0.5 and the crate's half height is 0.5, so its centre settles at 1.0.
  EXPECT_NEAR(PositionOf(crate).y, 1.0f, 0.03f) << "the crate rests on the lift";

  // One unit per second for 50 ticks lifts the platform from 0 to 1, and the crate from 1 to 2.
  // The crate gets the wider tolerance because it is carried by contact, while the lift simply
  // follows its velocity.
  lift.GetComponent<gb::Rigidbody2D>()->SetVelocity({0, 1});
  p.Seconds(1);
  EXPECT_NEAR(PositionOf(lift).y, 1, 1e-3f) << "moves by its velocity alone";
  EXPECT_NEAR(PositionOf(crate).y, 2.0f, 0.05f) << "and carries the crate";
}

TEST(PhysicsBody, MovingATransformMovesItsBody) {
  PhysicsWorld p;
  Floor(p);
  gb::GameObject& crate = p.Box("Crate", {0, 0.5f}, {1, 1}, Body::Dynamic);
  // Box makes a static object by default, so the post has a collider but no Rigidbody2D. It checks
  // that moved transforms reach physics for such objects too, not just for the dynamic crate.
  gb::GameObject& post = p.Box("Post", {-3, 2});
  p.Seconds(0.5f);

  crate.transform().SetPosition({3, 0.5f, 0});
  post.transform().SetPosition({-4, 2, 0});
  p.Ticks(1);
  EXPECT_NEAR(PositionOf(crate).x, 3, 1e-3f) << "the body went where the transform was put";
  EXPECT_EQ(OverlapCircle(p.world, {3, 0.5f}, 0.1f), crate.GetComponent<gb::Collider2D>());
  // The probe reaches down only to y = 0.4, so the floor below cannot be found by mistake and null
  // means the crate really left.
  EXPECT_EQ(OverlapCircle(p.world, {0, 0.5f}, 0.1f), nullptr);
  EXPECT_EQ(OverlapCircle(p.world, {-4, 2}, 0.1f), post.GetComponent<gb::Collider2D>());

  // Between ticks, SyncTransforms brings the bodies along for queries.
  post.transform().SetPosition({-2, 4, 0});
  // Created after the last tick, so no step has seen it yet. The sync has to bring in new
  // colliders as well as move known ones.
  gb::GameObject& late = p.Box("Late", {5, 5});
  gb::Physics2D::SyncTransforms(p.world);
  EXPECT_EQ(OverlapCircle(p.world, {-2, 4}, 0.1f), post.GetComponent<gb::Collider2D>());
  EXPECT_EQ(OverlapCircle(p.world, {5, 5}, 0.1f), late.GetComponent<gb::Collider2D>());
}

// A component that notes where its object stands and how fast it falls at every physics tick.
class FallWatch : public gb::Component {
 public:
  std::vector<float> heights, speeds;
  void FixedUpdate() override {
    heights.push_back(transform().position().y);
    // This is the signed vertical velocity, not a magnitude: it becomes more negative as the
    // object falls, which is why the test below expects every value to be less than the one
    // before.
    speeds.push_back(GetComponent<gb::Rigidbody2D>()->velocity().y);
  }
};

// Only the parent is edited after the first tick; the post's own local transform stays as it was.
// Physics must therefore follow the world transform, position and scale alike, for bodies that the
// simulation itself does not move.
TEST(PhysicsBody, StaticAndKinematicBodiesMovedThroughTheirParentsReachPhysics) {
  for (Body body : {Body::Static, Body::Kinematic}) {
    PhysicsWorld p;
    gb::GameObject& rig = p.world.CreateObject("Rig");
    gb::GameObject& post = p.Box("Post", {0, 0}, {1, 1}, body);
    post.SetParent(&rig);
    p.Ticks(1);
    ASSERT_EQ(OverlapCircle(p.world, {0, 0}, 0.1f), post.GetComponent<gb::Collider2D>());

    rig.transform().SetPosition({6, 2, 0});
    p.Ticks(1);
    EXPECT_EQ(OverlapCircle(p.world, {0, 0}, 0.1f), nullptr) << "left its old place";
    EXPECT_EQ(OverlapCircle(p.world, {6, 2}, 0.1f), post.GetComponent<gb::Collider2D>());
    rig.transform().SetLocalScale({4, 1, 1});
    p.Ticks(1);
    // At scale 4 the box is 4 wide around x = 6, reaching from 4 to 8, so 7.8 is inside. Unscaled
    // it would end at 6.5 and the probe would miss.
    EXPECT_EQ(OverlapCircle(p.world, {7.8f, 2}, 0.1f), post.GetComponent<gb::Collider2D>())
        << "grew with the parent";
  }
}

TEST(PhysicsBody, GameLogicReadsWhereTheBodyIsEveryTick) {
  PhysicsWorld p;
  gb::GameObject& crate = p.Box("Crate", {0, 5}, {1, 1}, Body::Dynamic);
  FallWatch* watch = crate.AddComponent<FallWatch>();
  p.Ticks(5);
  // Five ticks must give exactly five FixedUpdate calls. The strict decrease checked next then
  // shows that a component sees a fresh position and velocity each time, not the values of an
  // earlier tick.
  ASSERT_EQ(watch->heights.size(), 5u);
  for (size_t i = 1; i < watch->heights.size(); ++i) {
    EXPECT_LT(watch->heights[i], watch->heights[i - 1]) << "tick " << i;
    EXPECT_LT(watch->speeds[i], watch->speeds[i - 1]) << "tick " << i;
  }
  // The probe uses the position the transform reports, so it only finds the crate if transform and
  // collider agree after the last tick.
  const gb::Vec2 at = PositionOf(crate);
  EXPECT_EQ(OverlapCircle(p.world, at, 0.1f), crate.GetComponent<gb::Collider2D>());
}

TEST(PhysicsBody, VelocityAndImpulsesGivenBeforeTheFirstTickCount) {
  PhysicsWorld p;
  struct Case {
    gb::Vec2 velocity, impulse;
    float mass;
    // An impulse adds impulse / mass to the velocity. In the last case {1, 1} + {3, 0} / 3 gives
    // {2, 1}; in the second {0, 4} / 2 gives {0, 2}.
    gb::Vec2 expected;  // velocity after the first tick
  };
  const Case cases[] = {
      {{2, 0}, {0, 0}, 1, {2, 0}},
      {{0, 0}, {0, 4}, 2, {0, 2}},
      {{1, 1}, {3, 0}, 3, {2, 1}},
  };
  std::vector<gb::Rigidbody2D*> bodies;
  for (const Case& c : cases) {
    // Bodies are stacked 10 m apart by index (y = 0, 10, 20) so they cannot touch and disturb each
    // other's velocity.
    gb::GameObject& o = p.Box("Shot", {0, 10.0f * bodies.size()}, {1, 1}, Body::Dynamic);
    auto* rb = o.GetComponent<gb::Rigidbody2D>();
    // With gravity on, a single tick would add about -0.2 to the vertical velocity and hide the
    // value being tested.
    rb->gravityScale = 0;
    rb->mass = c.mass;
    rb->SetVelocity(c.velocity);
    rb->AddImpulse(c.impulse);
    bodies.push_back(rb);
  }
  p.Ticks(1);
  for (size_t i = 0; i < bodies.size(); ++i) {
    EXPECT_NEAR(bodies[i]->velocity().x, cases[i].expected.x, 1e-4f) << "case " << i;
    EXPECT_NEAR(bodies[i]->velocity().y, cases[i].expected.y, 1e-4f) << "case " << i;
  }
  // And an impulse on a live body depends on its mass the same way.
  bodies[1]->AddImpulse({0, -4});
  // The body moves up at 2 with a mass of 2, so an impulse of -4 cancels it exactly. No tick runs
  // in between: the new velocity must be readable at once.
  EXPECT_NEAR(bodies[1]->velocity().y, 0, 1e-4f);
}

TEST(PhysicsBody, MirroringKeepsTheBodyAndMirrorsColliderOffsets) {
  PhysicsWorld p;
  // The box is 0.5 wide and, with the offset below, covers x from 0.75 to 1.25. The circle stays
  // centred with radius 0.2, so the two never overlap and each probe can name just one of them.
  gb::GameObject& hero = p.Box("Hero", {0, 0}, {0.5f, 0.5f}, Body::Dynamic);
  hero.GetComponent<gb::Rigidbody2D>()->gravityScale = 0;
  hero.GetComponent<gb::Collider2D>()->offset = {1, 0};
  auto* nose = hero.AddComponent<gb::CircleCollider2D>();
  nose->radius = 0.2f;
  p.Ticks(1);
  EXPECT_EQ(OverlapCircle(p.world, {1, 0}, 0.05f), hero.GetComponent<gb::Collider2D>());

  hero.transform().SetLocalEulerAngles({0, -180, 0});
  // Several ticks run rather than one, so that any rotation or drift caused by the half turn would
  // have time to appear in the exact checks that follow.
  p.Ticks(5);
  EXPECT_EQ(OverlapCircle(p.world, {-1, 0}, 0.05f), hero.GetComponent<gb::Collider2D>());
  EXPECT_EQ(OverlapCircle(p.world, {1, 0}, 0.05f), nullptr);
  EXPECT_EQ(OverlapCircle(p.world, {0, 0}, 0.05f), nose) << "a centred shape stays put";
  EXPECT_EQ(PositionOf(hero).x, 0);
  EXPECT_EQ(hero.transform().localEulerAngles(), (gb::Vec3{0, -180, 0})) << "no spin";
}

TEST(PhysicsBody, AChildColliderIsPartOfItsParentsBody) {
  PhysicsWorld p;
  Floor(p);
  gb::GameObject& hero = p.world.CreateObject("Hero");
  hero.transform().SetPosition({0, 3, 0});
  hero.AddComponent<gb::Rigidbody2D>();
  gb::GameObject& feet = p.world.CreateObject("Feet", &hero);
  feet.transform().SetLocalPosition({0, -1, 0});
  feet.AddComponent<gb::CircleCollider2D>()->radius = 0.5f;
  p.Seconds(2);
  // The circle's lowest point is 1 + 0.5 = 1.5 below the hero, so the hero stops at 1.5. The hero
  // has no collider of its own; without the child it would fall through the floor.
  EXPECT_NEAR(PositionOf(hero).y, 1.5f, 0.03f) << "the parent stands on its child's circle";
  EXPECT_EQ(feet.GetComponent<gb::Collider2D>()->attachedRigidbody(),
            hero.GetComponent<gb::Rigidbody2D>());
}

TEST(PhysicsBody, AGoneFloorLetsItsLoadFall) {
  const std::pair<const char*, void (*)(gb::GameObject&)> ways[] = {
      {"inactive", [](gb::GameObject& o) { o.SetActive(false); }},
      {"destroyed", [](gb::GameObject& o) { o.world().Destroy(o); }},
      {"collider disabled",
       [](gb::GameObject& o) { o.GetComponent<gb::Collider2D>()->SetEnabled(false); }},
  };
  for (const auto& [name, take] : ways) {
    PhysicsWorld p;
    gb::GameObject& floor = Floor(p);
    gb::GameObject& crate = p.Box("Crate", {0, 0.5f}, {1, 1}, Body::Dynamic);
    p.Seconds(1);
    // The crate must be resting before the floor goes. Otherwise the later fall could not be put
    // down to the floor's removal, and a sleeping body must be woken by it too.
    ASSERT_NEAR(PositionOf(crate).y, 0.5f, 0.03f) << name;
    take(floor);
    p.Seconds(1);
    // A second of free fall is about 4.9 m, from 0.5 to roughly -4.4. The bound of -3 leaves room
    // for a floor that only disappears a tick later, as a destroyed object does.
    EXPECT_LT(PositionOf(crate).y, -3) << name;
  }
}

TEST(PhysicsBody, AnInactiveBodyComesBackWhereItsTransformIs) {
  PhysicsWorld p;
  gb::GameObject& crate = p.Box("Crate", {0, 0}, {1, 1}, Body::Dynamic);
  crate.GetComponent<gb::Rigidbody2D>()->gravityScale = 0;
  crate.GetComponent<gb::Rigidbody2D>()->SetVelocity({1, 0});
  p.Ticks(1);
  crate.SetActive(false);
  p.Seconds(1);
  // Only the single tick before hiding counts: 1 m/s * 0.02 s = 0.02. The 50 ticks spent inactive
  // add nothing.
  EXPECT_NEAR(PositionOf(crate).x, 0.02f, 1e-4f) << "no body, no motion";
  crate.transform().SetPosition({5, 5, 0});
  crate.SetActive(true);
  p.Ticks(1);
  // The body starts from the new transform position and moves one tick at the old velocity: 5 +
  // 0.02.
  EXPECT_NEAR(PositionOf(crate).x, 5.02f, 1e-4f) << "it keeps its velocity";
  EXPECT_EQ(OverlapCircle(p.world, {5.02f, 5}, 0.1f), crate.GetComponent<gb::Collider2D>());
}

TEST(PhysicsBody, GravityComesFromTheProject) {
  struct Case {
    const char* gravityKey;  // inside project.json, or empty for none
    float expected;
    bool error;
  };
  const Case cases[] = {
      {"", -9.81f, false},
      {R"("gravity": [0, -20],)", -20, false},
      {R"("gravity": "down",)", -9.81f, true},
      {R"("gravity": [0, -1e39],)", -9.81f, true},
  };
  for (const Case& c : cases) {
    // The key is pasted between two other members, so a non-empty one must bring its own trailing
    // comma. The project is declared before the world that uses its content, and is therefore
    // destroyed after it.
    gbtest::TempProject project(std::string(R"({"version": 1, "buildList": [], )") + c.gravityKey +
                                R"( "fixedStep": 0.02})");
    // A pull out of range is the project's error (the content check lists it); the world
    // falls back to Earth's.
    ASSERT_EQ(project.errors.size(), c.error ? 1u : 0u) << c.gravityKey;
    if (c.error) {
      EXPECT_NE(project.errors[0].ToString().find("project.json"), std::string::npos);
      EXPECT_NE(project.errors[0].ToString().find("gravity"), std::string::npos);
    }
    PhysicsWorld p(project.content.get());
    EXPECT_FLOAT_EQ(p.physics.gravity().y, c.expected) << c.gravityKey;
  }
}

// Layers 8 and 9 pass through each other; both land on layer 10.
TEST(PhysicsBody, TheCollisionMatrixDecidesWhatTouches) {
  gbtest::TempProject project(R"({"version": 1, "buildList": [],
      "layers": {"Default": 0, "Hero": 8, "Enemy": 9, "Ground": 10},
      "ignoreCollisions": [["Hero", "Enemy"]]})");
  ASSERT_TRUE(project.errors.empty());
  struct Case {
    int faller, floor;
    bool lands;
  };
  // The ignored pair is written once in the project but tried both ways round, since it must hold
  // whichever object is falling. Two objects on layer 9 still collide: ignoring another layer says
  // nothing about one's own.
  const Case cases[] = {{8, 9, false}, {9, 8, false}, {8, 10, true}, {9, 9, true}};
  for (const Case& c : cases) {
    PhysicsWorld p(project.content.get());
    Floor(p, c.floor);
    gb::GameObject& crate = p.Box("Crate", {0, 2}, {1, 1}, Body::Dynamic, c.faller);
    p.Seconds(1.5f);
    // A crate that lands rests at 0.5, while one that passes through has fallen about 11 m in 1.5
    // s. The sign of y is enough to tell them apart.
    EXPECT_EQ(PositionOf(crate).y > 0, c.lands) << c.faller << " on " << c.floor;
  }
}

TEST(PhysicsBody, ACapsuleStandsOnItsRoundEnd) {
  PhysicsWorld p;
  Floor(p);
  gb::GameObject& hero = p.world.CreateObject("Hero");
  hero.transform().SetPosition({0, 3, 0});
  hero.AddComponent<gb::Rigidbody2D>();
  auto* capsule = hero.AddComponent<gb::CapsuleCollider2D>();
  capsule->size = {0.5f, 2};
  p.Seconds(2);
  // The capsule is 2 high, so its centre rests 1 above the floor.
  EXPECT_NEAR(PositionOf(hero).y, 1, 0.02f);
  // The probe reaches from y = 2.5 down to -0.5 and so dips into the floor. An exact count of two
  // fails if a collider is reported more than once.
  EXPECT_EQ(gb::Physics2D::OverlapCircleAll(p.world, {0, 1}, 1.5f).size(), 2u)
      << "the capsule and the floor, each once";
}

}  // namespace
