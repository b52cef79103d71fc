// A hit that lands on an enemy is seen: its sprite flashes light and fades back, and it is
// knocked a little away from what hit it.
#include <gtest/gtest.h>

#include "combat/hit_reaction.h"
#include "combat/life_attributes.h"
#include "engine/physics.h"
#include "engine/world.h"

namespace {

// physics is built from world, so it must stay declared after it. The pointers are borrowed from
// the world and are good only as long as this Field lives.
struct Field {
  gb::World world;
  gb::PhysicsSystem physics{world};
  gb::GameObject* enemy = nullptr;
  Life_Attributes* life = nullptr;
  HitReaction* reaction = nullptr;

  /// A floating enemy at x = 0 facing `right`, started by one frame.
  explicit Field(bool right = true) {
    gb::GameObject& o = world.CreateObject("Enemy");
    o.transform().SetLocalEulerAngles(right ? gb::Vec3{0, 0, 0} : gb::Vec3{0, -180, 0});
    o.AddComponent<gb::SpriteRenderer>();
    // No test here builds a floor, so with gravity on the enemy would fall for as long as frames
    // run.
    o.AddComponent<gb::Rigidbody2D>()->gravityScale = 0;
    o.AddComponent<gb::BoxCollider2D>();
    life = o.AddComponent<Life_Attributes>();
    life->maxHP = 100;
    reaction = o.AddComponent<HitReaction>();
    reaction->knockMetres = 0.2f;
    reaction->knockSeconds = 0.06f;
    reaction->flashSeconds = 0.1f;
    reaction->flashColor = {1, 1, 1, 0.8f};
    enemy = &o;
    world.Frame(0.02f);
  }
  gb::GameObject& Attacker(float x, bool facesRight) {
    gb::GameObject& a = world.CreateObject("Shot");
    a.transform().SetPosition({x, 0, 0});
    a.transform().SetLocalEulerAngles(facesRight ? gb::Vec3{0, 0, 0} : gb::Vec3{0, -180, 0});
    return a;
  }
  float Flash() const { return enemy->GetComponent<gb::SpriteRenderer>()->flash.a; }
  float X() const { return enemy->transform().position().x; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      world.Frame(0.02f);
  }
};

TEST(HitReaction, AHitKnocksTheEnemyAwayFromWhatHitIt) {
  struct Case {
    const char* what;
    bool enemyFacesRight;
    bool attacker;
    float attackerX;
    bool attackerFacesRight;
    float knock;
  };
  // The sign of knock carries the rule. It points away from the attacker's x, so an attacker at -3
  // gives +0.2 and one at 2 gives -0.2. At equal x it follows the attacker's facing, and with no
  // attacker it is opposite to the enemy's own facing.
  const Case cases[] = {
      {"a shot from the left", true, true, -3, true, 0.2f},
      {"a blow from the right", true, true, 2, false, -0.2f},
      {"a shot at the same place, flying left", true, true, 0, false, -0.2f},
      {"no attacker, facing right: pushed back", true, false, 0, true, -0.2f},
      {"no attacker, facing left: pushed back", false, false, 0, true, 0.2f},
  };
  for (const Case& c : cases) {
    Field f(c.enemyFacesRight);
    gb::GameObject* attacker =
        c.attacker ? &f.Attacker(c.attackerX, c.attackerFacesRight) : nullptr;
    f.life->NormalDamage(10, attacker);
    // Six frames of 0.02 s make 0.12 s, twice knockSeconds, so the knock is over by now and the
    // next six frames must add nothing.
    f.Frames(6);
    EXPECT_NEAR(f.X(), c.knock, 0.01f) << c.what;
    f.Frames(6);
    EXPECT_NEAR(f.X(), c.knock, 0.01f) << c.what << ": a knock, not a slide";
  }
}

TEST(HitReaction, TheFlashStartsStrongFadesAndEndsWithoutATrace) {
  Field f;
  EXPECT_EQ(f.Flash(), 0);
  f.life->NormalDamage(10, nullptr);
  EXPECT_FLOAT_EQ(f.Flash(), 0.8f) << "at once, in the frame of the hit";
  // Half of flashSeconds has passed, so half of the 0.8 alpha is left. The next step brings the
  // total to 0.11 s, past the end, where alpha must be exactly 0 and not merely small.
  f.world.Frame(0.05f);
  EXPECT_NEAR(f.Flash(), 0.4f, 0.01f);
  f.world.Frame(0.06f);
  EXPECT_EQ(f.Flash(), 0);
  // Set by hand, because hP is still well above zero and no frame would mark this fighter dead.
  f.life->isAlive = false;
  f.life->NormalDamage(10, nullptr);
  EXPECT_EQ(f.Flash(), 0) << "a dead fighter takes no hit, so nothing flashes";
}

}  // namespace
