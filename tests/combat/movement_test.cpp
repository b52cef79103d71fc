// Walking: turns at walls and edges with a budget of edge turns, and jump pads.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "combat/enemy_fixture.h"
#include "combat/platform_jump.h"
#include "engine/random.h"
#include "platform/temp_folder.h"

namespace {

using gbtest::EnemyField;

// Walks its Movement forward on every physics tick, as an attacker chasing a target does.
class Strider : public gb::Component {
 public:
  // Calls Walker() from the physics tick because the enemy's own brain is switched off in these
  // tests; without a Strider the body just stands.
  void FixedUpdate() override {
    if (auto* m = GetComponent<Movement>())
      m->Walker();
  }
};
GB_REFLECT(Strider) {
  gb::Reflect<Strider>("Strider");
}

// One enemy in its own field, with shortcuts to its object and Movement. Both pointers are filled
// in by the setup callback of Enemy() and belong to the field's world, so they last as long as f
// does.
struct Walker {
  EnemyField f;
  gb::GameObject* obj = nullptr;
  Movement* move = nullptr;

  explicit Walker(gb::Vec2 feet, float speed = 3) {
    f.Enemy<AttackSword>(
        feet,
        [&](AttackSword& a, Movement& m) {
          obj = &a.gameObject();
          move = &m;
          m.moveSpeed = speed;
          a.SetEnabled(false);  // no brain: the Strider walks it
        },
        /*falls=*/true);
    obj->AddComponent<Strider>();
  }
  float x() const { return obj->transform().position().x; }
  float y() const { return obj->transform().position().y; }
};

TEST(Movement, AWalkerTurnsAtAWallInTheFrameItSeesIt) {
  Walker w({0, 0.02f});
  w.f.Block("Floor", {0, -0.5f}, {30, 1});
  w.f.Block("Wall", {3, 2}, {1, 4}, gbtest::kWallLayer);
  int frames = 0;
  // The frame limit ends the loop if the turn never comes, and the check after it then fails
  // instead of the test hanging.
  while (w.move->moveRight && frames < 200) {
    w.f.Frames(1);
    ++frames;
  }
  EXPECT_FALSE(w.move->moveRight);
  // The front point is 0.4 ahead: the turn comes as soon as the wall (at 2.5) is within 1 of it.
  EXPECT_NEAR(w.x(), 2.5f - 1 - 0.4f, 0.08f);
  EXPECT_EQ(w.obj->transform().localEulerAngles().y, -180);
  w.f.Seconds(0.5f);
  EXPECT_LT(w.x(), 1.0f) << "walks back the other way";
}

TEST(Movement, OnANarrowPlatformAWalkerTurnsAtThreeEdgesAndWalksOffTheFourth) {
  Walker w({0, 0.02f});
  w.f.Block("Platform", {0, -0.25f}, {3, 0.5f});
  int turns = 0;
  bool right = true;
  float lowest = 0;
  // Ends either at the fall below -2 or after 400 frames, and the check on y tells the two apart.
  // A turn is counted whenever moveRight differs from the frame before.
  for (int i = 0; i < 400 && w.y() > -2; ++i) {
    w.f.Frames(1);
    turns += w.move->moveRight != right;
    right = w.move->moveRight;
    lowest = std::min(lowest, w.y());
  }
  EXPECT_EQ(turns, 3);
  EXPECT_LT(w.y(), -2) << "fell off";
  EXPECT_EQ(w.move->patrolCounter, 3) << "in the air: three turns again";
}

TEST(Movement, AJumpGivesItsForceAndTwoTurnsTheAirGivesThreeAgain) {
  // Speed 0 keeps the walker from using up edge turns, so patrolCounter changes through the jump
  // alone.
  Walker w({0, 0.02f}, 0);
  w.f.Block("Floor", {0, -0.5f}, {30, 1});
  w.f.Frames(5);
  w.move->jumpForce = 8;
  w.move->Jumper();
  EXPECT_EQ(w.move->patrolCounter, 2);
  EXPECT_FLOAT_EQ(w.obj->GetComponent<gb::Rigidbody2D>()->velocity().y, 8);
  w.f.Frames(3);
  EXPECT_FALSE(w.move->isGrounded);
  EXPECT_EQ(w.move->patrolCounter, 3);
  EXPECT_GT(w.y(), 0.2f);
}

TEST(Movement, AJumpPadSetsItsForceOnGroundedWalkersFacingItsWayAndStartsTheJumpInHalfTheCases) {
  struct Case {
    bool padRight, walkerRight, canJump;
    bool takesForce;
  };
  // The force is taken only if the walker faces the pad's way and canJump is set. The second row
  // fails on direction and the last on canJump; the third shows that a left-facing pad works for a
  // left-facing walker.
  const Case cases[] = {{true, true, true, true},
                        {true, false, true, false},
                        {false, false, true, true},
                        {true, true, false, false}};
  for (const Case& c : cases) {
    Walker w({0, 0.02f}, 0);
    w.f.Block("Floor", {0, -0.5f}, {30, 1});
    w.move->canJump = c.canJump;
    if (!c.walkerRight)
      w.move->Flip();
    gb::GameObject& pad = w.f.world.CreateObject("Pad");
    pad.transform().SetPosition({5, 0.5f});
    auto* box = pad.AddComponent<gb::BoxCollider2D>();
    box->isTrigger = true;
    box->size = {0.5f, 1};
    auto* jump = pad.AddComponent<platformJump>();
    jump->neededForce = 13;
    jump->Right = c.padRight;
    // The walker settles on the floor away from the pad first, since a pad ignores walkers in the
    // air. Moving it to x = 5 afterwards starts the contact while it is grounded.
    w.f.Frames(3);
    w.obj->transform().SetPosition({5, 0.02f});
    w.f.Frames(2);
    EXPECT_EQ(w.move->jumpForce == 13, c.takesForce)
        << "pad " << c.padRight << ", walker " << c.walkerRight << ", can jump " << c.canJump;
  }
  // The die: 4 to 8 of 0 to 9 starts the jump animation.
  Walker w({0, 0.02f}, 0);
  w.move->canJump = true;
  auto* animator = w.obj->GetComponent<gb::Animator>();
  gb::Random::Seed(11);
  int jumps = 0;
  for (int i = 0; i < 400; ++i) {
    // Clears the trigger of the previous roll, which would otherwise be counted again.
    animator->ResetTrigger("Jump");
    w.move->JumpingAnim();
    jumps += animator->GetTrigger("Jump");
  }
  // Five of ten faces give 400 * 0.5 = 200 jumps. The standard deviation is 10, so 40 leaves room
  // for four of them.
  EXPECT_NEAR(jumps, 200, 40);
}

TEST(Movement, AnAirborneWalkerPassesOverAPad) {
  // No floor is laid here, so the walker is never grounded while it drops towards the pad.
  Walker w({5, 3}, 0);
  w.move->canJump = true;
  gb::GameObject& pad = w.f.world.CreateObject("Pad");
  pad.transform().SetPosition({5, 0.5f});
  auto* box = pad.AddComponent<gb::BoxCollider2D>();
  box->isTrigger = true;
  box->size = {0.5f, 1};
  pad.AddComponent<platformJump>()->neededForce = 13;
  w.f.Seconds(0.6f);
  EXPECT_NE(w.move->jumpForce, 13);
}

}  // namespace

namespace {

// A project whose enemies pass through each other, as the game's do.
gb::Content& PassingEnemies() {
  // Both statics are built once, on the first call, and shared by later callers. The folder comes
  // first because the content reads from it and must be destroyed before it.
  static const gb::testing::TempFolder dir;
  static gb::Content content = [] {
    dir.Write("project.json", R"({"version": 1, "buildList": [], "layers": {"Default": 0,
        "Enemy": 9, "Ground": 10, "Wall": 13}, "ignoreCollisions": [["Enemy", "Enemy"]]})");
    gb::Content c(dir.string());
    std::vector<gb::LoadError> errors;
    c.LoadProject(errors);
    return c;
  }();
  return content;
}

// Brainless enemies standing on one long floor, with their feet at the given x.
struct Crowd {
  EnemyField f{0, &PassingEnemies()};
  std::vector<gb::GameObject*> bodies;

  explicit Crowd(std::initializer_list<float> xs) {
    f.Block("Floor", {0, -0.5f}, {30, 1});
    for (float x : xs)
      f.Enemy<AttackSword>(
          {x, 0.02f},
          [&](AttackSword& a, Movement& m) {
            bodies.push_back(&a.gameObject());
            m.moveSpeed = 2;
            // A bit mask of layers to step away from. The project ignores Enemy against Enemy
            // collisions, so physics does not separate these bodies and any gap that opens is the
            // work of Movement.
            m.keepApart = 1 << gbtest::kEnemyLayer;
            a.SetEnabled(false);
          },
          /*falls=*/true);
    f.Begin();
  }
  float x(size_t i) const { return bodies[i]->transform().position().x; }
  gb::Rigidbody2D& body(size_t i) const { return *bodies[i]->GetComponent<gb::Rigidbody2D>(); }
};

}  // namespace

TEST(Movement, OnTheGroundASidewaysPushStopsAtOnceInTheAirItIsKept) {
  for (float push : {0.63f, 6.0f}) {
    Crowd c({0});
    c.f.Seconds(0.2f);
    c.body(0).SetVelocity({push, 0});
    c.f.Seconds(0.5f);
    // Without braking, 0.63 would carry the body about 0.3 m in this half second and 6 about 3 m,
    // both beyond the 0.2 allowed below.
    EXPECT_EQ(c.body(0).velocity().x, 0) << push;
    // Never faster than the walk, fading within a few ticks.
    EXPECT_LT(c.x(0), 0.2f) << push;
  }
  Crowd c({0});
  c.bodies[0]->transform().SetPosition({0, 4});
  // Lets Movement notice that the ground is gone before the push; on the ground the push would be
  // stopped.
  c.f.Frames(2);
  c.body(0).SetVelocity({3, 0});
  c.f.Frames(5);
  EXPECT_NEAR(c.body(0).velocity().x, 3, 0.01f) << "a fall keeps its own speed";
}

TEST(Movement, TwoOnOneSpotStepApartWithinAMoment) {
  // The body is 0.6 wide: apart means centres 0.6 from each other.
  for (float gap : {0.0f, 0.3f}) {
    // With gap 0 neither body is to the left of the other, so the two still have to pick opposite
    // ways.
    Crowd c({2, 2 + gap});
    c.f.Seconds(0.5f);
    EXPECT_GT(std::abs(c.x(1) - c.x(0)), 0.55f) << "gap " << gap;
    // The middle stays put only if both move equally: for gap 0.3 it remains at 2.15. One body
    // doing all the stepping would shift it.
    const float middle = (c.x(0) + c.x(1)) / 2;
    EXPECT_NEAR(middle, 2 + gap / 2, 0.05f) << "both step, gap " << gap;
  }
}

TEST(Movement, AWalkerDoesNotWalkThroughAFellowThatStands) {
  Crowd c({0, 1.5f});
  c.bodies[0]->AddComponent<Strider>();
  c.bodies[0]->GetComponent<Movement>()->moveSpeed = 2.8f;  // the fastest walk of the roster
  float closest = 10;
  for (int i = 0; i < 150; ++i) {
    c.f.Frames(1);
    // The difference keeps its sign, so a walker that came out on the far side would give a
    // negative value and fail too.
    closest = std::min(closest, c.x(1) - c.x(0));
  }
  EXPECT_GT(closest, 0.3f) << "never more than half a body inside";
}

TEST(Movement, ASteppingApartNeverPushesIntoAWallOrOffALedge) {
  Crowd wall({0, 0.1f});
  // The wall's right face is at -0.6 + 0.2 = -0.4, and half a body is 0.3, so the left one can
  // stand no further left than about -0.1.
  wall.f.Block("Wall", {-0.6f, 2}, {0.4f, 4}, gbtest::kWallLayer);
  wall.f.Seconds(1);
  EXPECT_GT(wall.x(0), -0.15f) << "held by the wall";
  EXPECT_GT(wall.x(1) - wall.x(0), 0.55f) << "the other steps the whole way";

  // Built by hand because Crowd lays a floor 30 m long, which has no edge within reach.
  EnemyField f{0, &PassingEnemies()};
  f.Block("Ledge", {0, -0.25f}, {2, 0.5f});  // ends at x -1 and 1
  std::vector<gb::GameObject*> two;
  // Spreading evenly to 0.6 apart would put the right one at 0.775 + 0.3 = 1.075, past the edge at
  // 1.
  for (float x : {0.75f, 0.8f})
    f.Enemy<AttackSword>(
        {x, 0.02f},
        [&](AttackSword& a, Movement& m) {
          two.push_back(&a.gameObject());
          m.keepApart = 1 << gbtest::kEnemyLayer;
          a.SetEnabled(false);
        },
        /*falls=*/true);
  f.Begin();
  f.Seconds(1);
  for (gb::GameObject* o : two)
    EXPECT_GT(o->transform().position().y, -0.1f) << "still on the ledge";
}
