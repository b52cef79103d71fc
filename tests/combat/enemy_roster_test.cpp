// The shipped roster: every enemy template builds with its brain, walking, life and bar, and
// zone 2's crew outclasses zone 1's kind for kind.
#include <gtest/gtest.h>

#include <string>

#include "combat/attack_gun.h"
#include "combat/attack_sword.h"
#include "combat/attack_throw.h"
#include "combat/display_bar.h"
#include "combat/life_attributes.h"
#include "combat/movement.h"
#include "engine/content.h"
#include "engine/physics.h"
#include "engine/world.h"

namespace {

// The test reads the content that ships, found from the test data folder, so a change to an enemy
// template's numbers can fail it.
const std::string kShipped = std::string(GB_TEST_DATA) + "/../../content";

struct Stats {
  int hp = 0, defense = 0, attack = 0, chips = 0;
  float pause = 0;
};

// Checks one template on the way and returns its numbers. EXPECT does not stop the function, so a
// missing template, object, brain or life returns zeros here instead of being followed through a
// null pointer.
template <class A>
Stats Build(gb::World& world, gb::Content& content, const std::string& name) {
  std::vector<gb::LoadError> errors;
  const gb::Template* t = content.FindTemplate("enemies/" + name, errors);
  EXPECT_NE(t, nullptr) << name;
  if (!t)
    return {};
  gb::GameObject* o = world.Instantiate(t, {0, 0});
  EXPECT_NE(o, nullptr) << name;
  if (!o)
    return {};
  const A* brain = o->GetComponent<A>();
  EXPECT_NE(brain, nullptr) << name << " has the expected brain";
  EXPECT_NE(o->GetComponent<Movement>(), nullptr) << name;
  EXPECT_NE(o->GetComponent<DisplayBar>(), nullptr) << name;
  EXPECT_EQ(o->layer(), 9) << name << " is on the enemy layer";
  const auto* life = o->GetComponent<Life_Attributes>();
  EXPECT_NE(life, nullptr) << name;
  if (!brain || !life)
    return {};
  EXPECT_GT(brain->maxDistance, brain->minDistance) << name;
  return {life->maxHP, life->defense, brain->attackPower, brain->chipsToGive,
          brain->startTimeBtwAttack};
}

TEST(EnemyRoster, ZoneTwoIsATougherCrewOfTheSameFiveKinds) {
  gb::Content content(kShipped);
  std::vector<gb::LoadError> errors;
  ASSERT_TRUE(content.LoadProject(errors));
  gb::World world(&content);
  gb::PhysicsSystem physics(world);
  struct Pair {
    Stats z1, z2;
    const char* kind;
  };
  // Each template is built with the brain it must have, so one with another brain fails in Build.
  // The last pair crosses kinds, a sword against a gun, and is matched as the big ones. The checks
  // after the loop use these places by index, so the order matters.
  const Pair pairs[] = {
      {Build<AttackSword>(world, content, "z1_slasher"),
       Build<AttackSword>(world, content, "z2_reaver"), "sword"},
      {Build<AttackGun>(world, content, "z1_gunner"),
       Build<AttackGun>(world, content, "z2_marksman"), "gun"},
      {Build<Attack_Throw>(world, content, "z1_disc"),
       Build<Attack_Throw>(world, content, "z2_shredder"), "blade"},
      {Build<Attack_Throw>(world, content, "z1_bomber"),
       Build<Attack_Throw>(world, content, "z2_demolisher"), "grenade"},
      {Build<AttackSword>(world, content, "z1_brute"),
       Build<AttackGun>(world, content, "z2_juggernaut"), "big"},
  };
  for (const Pair& p : pairs) {
    EXPECT_GT(p.z2.hp, p.z1.hp) << p.kind;
    EXPECT_GT(p.z2.defense, p.z1.defense) << p.kind;
    EXPECT_GT(p.z2.attack, p.z1.attack) << p.kind;
    EXPECT_GT(p.z2.chips, p.z1.chips) << p.kind;
    // The pause is the one number that must fall: the tougher crew waits less between attacks.
    EXPECT_LT(p.z2.pause, p.z1.pause) << p.kind;
  }
  // Each big one is measured against a smaller one of its zone with the same brain: the brute
  // against the slasher, the juggernaut against the marksman.
  EXPECT_GT(pairs[4].z1.hp, 3 * pairs[0].z1.hp) << "a big one has many hit points";
  EXPECT_GT(pairs[4].z2.hp, 3 * pairs[1].z2.hp);
}

}  // namespace
