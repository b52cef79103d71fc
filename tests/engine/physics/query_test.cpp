/*
 * Checks circle overlaps and raycasts: which collider they return, in what order, and how layer
 * masks, disabled objects and late layer changes affect them. Most tests share a Scene of four
 * static boxes, built and ticked once so that physics knows them, and then compare query results
 * with tables of expected hits. Several run the same queries twice, before and after a tick,
 * because an answer must not depend on whether the world has stepped since a change. The crowd
 * test compares two search paths with each other instead of with fixed values.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/physics/physics_fixture.h"

using gb::Physics2D::OverlapCircle;
using gb::Physics2D::OverlapCircleAll;
using gb::Physics2D::Raycast;
using gbtest::Body;
using gbtest::PhysicsWorld;

namespace {

// Turns a layer number into a query mask: Bit(8) is 256, and masks are joined with |. A mask of 0
// matches no layer and -1, with all bits set, matches all of them.
constexpr int Bit(int layer) {
  return 1 << layer;
}

// A hero on layer 8 at the origin, an enemy on layer 9 just right of it, a trigger pad on
// layer 11 and a wall on layer 13 at x = 5.
struct Scene {
  // The hero covers x from -0.5 to 0.5 and the enemy from 0.3 to 1.3, so they share the strip from
  // 0.3 to 0.5. The wall's faces are at 4.5 and 5.5, and the pad's top is at y = -1.5. The
  // expected hits in the tests are derived from these edges, so moving a box means recomputing
  // them.
  Scene() {
    hero = p.Box("Hero", {0, 0}, {1, 1}, Body::Static, 8).GetComponent<gb::Collider2D>();
    enemy = p.Box("Enemy", {0.8f, 0}, {1, 1}, Body::Static, 9).GetComponent<gb::Collider2D>();
    pad = p.Box("Pad", {0, -2}, {1, 1}, Body::Static, 11).GetComponent<gb::Collider2D>();
    pad->isTrigger = true;
    wall = p.Box("Wall", {5, 0}, {1, 4}, Body::Static, 13).GetComponent<gb::Collider2D>();
    // Without this tick the tests would start with objects that physics has not stepped yet; with
    // it, whatever a test changes afterwards is a change to known colliders.
    p.Ticks(1);
  }
  PhysicsWorld p;
  // The world owns the colliders, so these pointers are good only while the scene lives and their
  // objects are not destroyed.
  gb::Collider2D *hero, *enemy, *pad, *wall;
};

TEST(PhysicsQuery, OverlapCircleHonoursTheMask) {
  Scene s;
  struct Case {
    int mask;
    gb::Collider2D* first;
    std::vector<gb::Collider2D*> all;
  };
  // The circle spans x from 0.2 to 0.6 and touches both hero and enemy, so the mask alone decides
  // the result. Vectors are compared whole, which makes the order part of the check: the hero
  // comes before the enemy, and the single-result query must return that same first one.
  const Case cases[] = {
      {Bit(8), s.hero, {s.hero}},
      {Bit(9), s.enemy, {s.enemy}},
      {Bit(8) | Bit(9), s.hero, {s.hero, s.enemy}},
      {gb::Physics2D::kAllLayers, s.hero, {s.hero, s.enemy}},
      {Bit(10), nullptr, {}},
      {0, nullptr, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OverlapCircle(s.p.world, {0.4f, 0}, 0.2f, c.mask), c.first) << c.mask;
    EXPECT_EQ(OverlapCircleAll(s.p.world, {0.4f, 0}, 0.2f, c.mask), c.all) << c.mask;
  }
  EXPECT_EQ(OverlapCircle(s.p.world, {0, -2}, 0.1f), s.pad) << "triggers are found";
  EXPECT_EQ(OverlapCircle(s.p.world, {0, 3}, 0.5f), nullptr) << "empty space";
}

TEST(PhysicsQuery, ARayReportsTheNearestColliderInTheMask) {
  Scene s;
  struct Case {
    gb::Vec2 origin, direction;
    float distance;
    int mask;
    gb::Collider2D* collider;
    gb::Vec2 point, normal;
    float hitDistance;
  };
  // Hit distances are in metres whatever the length of the direction: {1, 0} and {3, 0} both
  // travel 4.5 - 1.5 = 3 to the wall. A limit of 2 stops short of it. A zero direction hits
  // nothing, even from inside the hero, whereas a zero distance still reports the collider the ray
  // starts in.
  const Case cases[] = {
      // From the enemy's right edge to the wall's left face.
      {{1.5f, 0}, {1, 0}, 20, Bit(13), s.wall, {4.5f, 0}, {-1, 0}, 3},
      {{1.5f, 0}, {3, 0}, 20, Bit(13), s.wall, {4.5f, 0}, {-1, 0}, 3},
      {{1.5f, 0}, {1, 0}, 2, Bit(13), nullptr, {}, {}, 0},
      {{1.5f, 0}, {1, 0}, 20, Bit(8), nullptr, {}, {}, 0},
      {{1.5f, 0}, {-1, 0}, 20, Bit(8) | Bit(9), s.enemy, {1.3f, 0}, {1, 0}, 0.2f},
      {{-3, 0}, {1, 0}, 20, Bit(8) | Bit(9), s.hero, {-0.5f, 0}, {-1, 0}, 2.5f},
      {{0, 1}, {0, -1}, 20, Bit(11), s.pad, {0, -1.5f}, {0, 1}, 2.5f},
      // Starting inside: a hit at the origin, facing back along the ray.
      {{5, 0}, {1, 0}, 1, Bit(13), s.wall, {5, 0}, {-1, 0}, 0},
      {{5, 0}, {1, 0}, 0, Bit(13), s.wall, {5, 0}, {-1, 0}, 0},
      // ... before any collider the ray crosses on its way out.
      {{5, 0}, {-1, 0}, 20, Bit(9) | Bit(13), s.wall, {5, 0}, {1, 0}, 0},
      {{0, 0}, {0, 0}, 20, -1, nullptr, {}, {}, 0},
  };
  for (const Case& c : cases) {
    const gb::RaycastHit2D hit = Raycast(s.p.world, c.origin, c.direction, c.distance, c.mask);
    const std::string at = std::to_string(c.origin.x) + "," + std::to_string(c.origin.y);
    // An assertion that stops the test, because the lines below dereference the expected collider.
    // Once it has passed, an empty hit means that none was expected.
    ASSERT_EQ(hit.collider, c.collider) << at;
    if (!hit)
      continue;
    EXPECT_EQ(hit.gameObject, &c.collider->gameObject()) << at;
    EXPECT_NEAR(hit.point.x, c.point.x, 1e-4f) << at;
    EXPECT_NEAR(hit.point.y, c.point.y, 1e-4f) << at;
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f) << at;
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f) << at;
    EXPECT_NEAR(hit.distance, c.hitDistance, 1e-4f) << at;
  }
}

TEST(PhysicsQuery, DisabledCollidersAndInactiveObjectsAreNotFound) {
  const std::pair<const char*, void (*)(gb::Collider2D&)> ways[] = {
      {"disabled", [](gb::Collider2D& c) { c.SetEnabled(false); }},
      {"inactive", [](gb::Collider2D& c) { c.gameObject().SetActive(false); }},
      {"parent inactive",
       [](gb::Collider2D& c) {
         // The wall's object stays active itself; only its new parent is switched off. The queries
         // must respect the state inherited through the hierarchy.
         gb::GameObject& parent = c.world().CreateObject("Parent");
         c.gameObject().SetParent(&parent);
         parent.SetActive(false);
       }},
  };
  for (const auto& [name, take] : ways) {
    // A new scene for each way, since the change made to the wall is not undone.
    Scene s;
    take(*s.wall);
    // At once, before the next tick, and after it.
    for (int tick = 0; tick < 2; ++tick) {
      EXPECT_EQ(OverlapCircle(s.p.world, {5, 0}, 0.5f), nullptr) << name << tick;
      EXPECT_FALSE(Raycast(s.p.world, {1.5f, 0}, {1, 0}, 20, Bit(13))) << name << tick;
      // Starting inside the wall is checked separately, because such a hit is reported at the
      // origin and not by crossing an edge.
      EXPECT_FALSE(Raycast(s.p.world, {5, 0}, {1, 0}, 1)) << name << " from inside " << tick;
      s.p.Ticks(1);
    }
  }
}

// A mask of few colliders is searched one collider at a time, a crowded one through Box2D's
// tree; both must give the same answers. A change of layer anywhere sends every query to the
// tree until the next tick, so the same queries are asked both ways.
TEST(PhysicsQuery, FewCollidersAndACrowdGiveTheSameAnswers) {
  Scene s;
  // Forty boxes from x = -4 to 5.75, 0.25 apart and 0.6 wide, overlap one another and the hero.
  // That gives layer 9 many colliders while the masks for the hero, pad and wall still match one
  // each.
  for (int i = 0; i < 40; ++i)
    s.p.Box("Crowd", {-4 + 0.25f * static_cast<float>(i), 0.3f}, {0.6f, 1}, Body::Dynamic, 9)
        .GetComponent<gb::Rigidbody2D>()
        ->gravityScale = 0;
  s.p.Ticks(1);
  struct Ray {
    gb::Vec2 origin, direction;
    float distance;
    int mask;
  };
  // The list mixes sparse and crowded masks, rays that start inside a box, and zero distances both
  // inside and outside, as these are the cases where two search methods could choose differently.
  const Ray rays[] = {
      {{-6, 0}, {1, 0}, 20, Bit(8)},    {{-6, 0}, {1, 0}, 20, Bit(9)},
      {{-6, 0}, {1, 0}, 20, Bit(13)},   {{0.2f, 0}, {1, 0}, 20, Bit(8) | Bit(13)},
      {{0.9f, 0}, {-1, 0}, 20, Bit(8)}, {{5, 0}, {-1, 0}, 20, Bit(9) | Bit(13)},
      {{0, 1}, {0, -1}, 20, Bit(11)},   {{0, 3}, {0, -1}, 0, Bit(8)},
      {{0, 0}, {1, 0}, 0, -1},          {{-6, 0.3f}, {1, 0}, 20, -1},
  };
  struct Circle {
    gb::Vec2 centre;
    float radius;
    int mask;
  };
  const Circle circles[] = {{{0.4f, 0}, 0.2f, Bit(8)},
                            {{0.4f, 0}, 0.2f, Bit(8) | Bit(9)},
                            {{0.4f, 0}, 2, Bit(9)},
                            {{5, 0}, 1, Bit(13)},
                            {{0, -2}, 0.1f, -1}};
  // Flattens each result into a string so that both runs can be compared in one go. The collider's
  // address is included because the crowd's boxes share one name, and a different box at the same
  // distance would otherwise go unnoticed.
  auto answers = [&] {
    std::vector<std::string> out;
    for (const Ray& r : rays) {
      const gb::RaycastHit2D hit = Raycast(s.p.world, r.origin, r.direction, r.distance, r.mask);
      out.push_back(hit ? hit.gameObject->name() + "#" +
                              std::to_string(reinterpret_cast<uintptr_t>(hit.collider)) + " " +
                              std::to_string(hit.distance) + " " + std::to_string(hit.point.x) +
                              " " + std::to_string(hit.normal.x)
                        : "none");
    }
    for (const Circle& c : circles) {
      std::string all;
      for (gb::Collider2D* found : OverlapCircleAll(s.p.world, c.centre, c.radius, c.mask))
        all += std::to_string(reinterpret_cast<uintptr_t>(found)) + ",";
      const gb::Collider2D* first = OverlapCircle(s.p.world, c.centre, c.radius, c.mask);
      out.push_back(std::to_string(reinterpret_cast<uintptr_t>(first)) + " " + all);
    }
    return out;
  };
  const std::vector<std::string> listed = answers();
  // rfind with position 0 is a prefix test: the string must begin with the name.
  EXPECT_EQ(listed[0].rfind("Hero", 0), 0u) << "the hero is seen through the crowd";
  EXPECT_EQ(listed[1].rfind("Crowd", 0), 0u);
  // The pad ends on the layer it started on, so the correct answers are unchanged and only the
  // search path differs. No tick may run between the two rounds: it would end that state, and the
  // overlapping dynamic boxes could move.
  s.pad->gameObject().SetLayer(12);
  s.pad->gameObject().SetLayer(11);
  EXPECT_EQ(answers(), listed);
}

TEST(PhysicsQuery, ALayerChangedSinceTheTickIsSeenAtOnce) {
  Scene s;
  // The enemy joins the wall's layer. The rays start at x = 3 and go left, away from the wall, so
  // a hit with that mask can only be the enemy, and its old layer must come up empty.
  s.enemy->gameObject().SetLayer(13);
  for (int tick = 0; tick < 2; ++tick) {
    EXPECT_EQ(Raycast(s.p.world, {3, 0}, {-1, 0}, 20, Bit(13)).collider, s.enemy) << tick;
    EXPECT_FALSE(Raycast(s.p.world, {3, 0}, {-1, 0}, 20, Bit(9))) << tick;
    EXPECT_EQ(OverlapCircle(s.p.world, {1, 0}, 0.1f, Bit(13)), s.enemy) << tick;
    EXPECT_EQ(OverlapCircle(s.p.world, {1, 0}, 0.1f, Bit(9)), nullptr) << tick;
    s.p.Ticks(1);
  }
}

TEST(PhysicsQuery, AWorldWithoutPhysicsFindsNothing) {
  gb::World world;
  world.CreateObject("Wall").AddComponent<gb::BoxCollider2D>();
  // Two queries are made but at most one error may be logged, so a world without physics does not
  // fill the log when queried repeatedly. Logging nothing also passes.
  gb::LogCapture log;
  EXPECT_EQ(OverlapCircle(world, {0, 0}, 1), nullptr);
  EXPECT_FALSE(Raycast(world, {-3, 0}, {1, 0}));
  EXPECT_LE(log.Count(gb::LogLevel::Error), 1);
}

}  // namespace
