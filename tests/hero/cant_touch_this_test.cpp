/*
 * Puts a hero in contact with one enemy box, lets the physics run and reads the hero's hit points
 * and velocity. The Contact constructor builds a new world for each case, with the contact
 * component on a trigger that is a child of the hero and acts on the hero's body and life. Damage
 * and push are tested apart by setting the force to zero or leaving it on.
 */
#include <gtest/gtest.h>

#include "combat/life_attributes.h"
#include "engine/physics.h"
#include "engine/world.h"
#include "hero/cant_touch_this.h"
#include "match/match_info.h"

namespace {

// A floating hero whose contact sensor overlaps one enemy box.
struct Contact {
  // Declared before the physics, which is built on it and therefore has to be destroyed first.
  gb::World world;
  gb::PhysicsSystem physics{world};
  gb::GameObject* hero = nullptr;
  Life_Attributes* life = nullptr;

  Contact(int difficulty, int defense, float force, float enemyX, int enemyLayer = 9) {
    world.CreateObject("Match").AddComponent<MatchInfo>()->difficultyLvl = difficulty;
    gb::GameObject& enemy = world.CreateObject("Enemy");
    enemy.SetLayer(enemyLayer);
    enemy.transform().SetPosition({enemyX, 0});
    enemy.AddComponent<gb::BoxCollider2D>()->size = {1, 2};
    hero = &world.CreateObject("Hero");
    hero->SetLayer(8);
    // Without gravity or a floor, the velocity comes only from the push and from what a test sets.
    hero->AddComponent<gb::Rigidbody2D>()->gravityScale = 0;
    life = hero->AddComponent<Life_Attributes>();
    life->maxHP = 100;
    life->defense = defense;
    gb::GameObject& touch = world.CreateObject("Touch", hero);
    touch.SetActive(false);  // wakes once its fields are in, as a scene object does
    auto* sensor = touch.AddComponent<gb::BoxCollider2D>();
    // A trigger reports the overlap without pushing the two boxes apart.
    sensor->isTrigger = true;
    sensor->size = {1, 2};
    auto* ctt = touch.AddComponent<CantTouchThis>();
    ctt->player = hero;
    ctt->force = force;
    ctt->enemyLayerId01 = 9;
    ctt->enemyLayerId02 = 12;
    touch.SetActive(true);
  }
  void Seconds(float s) {
    // Rounds to the nearest number of frames; plain truncation could lose one when the division
    // comes out just below a whole number.
    for (int i = 0; i < static_cast<int>(s / 0.02f + 0.5f); ++i)
      world.Frame(0.02f);
  }
  gb::Vec2 Velocity() { return hero->GetComponent<gb::Rigidbody2D>()->velocity(); }
};

TEST(CantTouchThis, ContactDamageIsTheDifficultyPlusThirteenThroughTheDamageRule) {
  struct Case {
    int difficulty, defense, hpLeft;
  };
  // Difficulty 2 gives 15 damage and leaves 85. Against a defence of 14 the rule takes 2 and not
  // the plain difference of 1, which leaves 98.
  const Case cases[] = {{2, 0, 85}, {2, 14, 98}, {1, 0, 86}};
  for (const Case& c : cases) {
    Contact s(c.difficulty, c.defense, 0, 0.3f);
    s.Seconds(0.04f);
    EXPECT_EQ(s.life->hP, c.hpLeft) << "difficulty " << c.difficulty << ", defence " << c.defense;
  }
}

TEST(CantTouchThis, TheHeroIsPushedAwayFromTheEnemyAndLosesItsVerticalSpeed) {
  struct Case {
    float enemyX, pushX;
  };
  // An enemy on the left pushes right and one on the right pushes left. At exactly the same
  // position the push goes left too.
  const Case cases[] = {{-0.3f, 5}, {0.3f, -5}, {0.0f, -5}};
  for (const Case& c : cases) {
    Contact s(0, 0, 5, c.enemyX);
    // The upward speed is there to be lost: the push replaces the whole velocity and does not add
    // to it.
    s.hero->GetComponent<gb::Rigidbody2D>()->SetVelocity({0, 3});
    s.world.Frame(0.02f);
    s.world.Frame(0.02f);
    EXPECT_FLOAT_EQ(s.Velocity().x, c.pushX) << "enemy at " << c.enemyX;
    EXPECT_FLOAT_EQ(s.Velocity().y, 0) << "enemy at " << c.enemyX;
  }
}

TEST(CantTouchThis, StandingAgainstAnEnemyHurtsAgainEveryEightTenthsOfASecond) {
  // No force, so the hero stays in contact. Each hit takes 13: 100, 87, 74, 61.
  Contact s(0, 0, 0, 0.3f);
  s.Seconds(0.1f);
  EXPECT_EQ(s.life->hP, 87);
  s.Seconds(0.6f);
  EXPECT_EQ(s.life->hP, 87) << "0.7 s in: still resting";
  s.Seconds(0.2f);
  EXPECT_EQ(s.life->hP, 74);
  s.Seconds(0.8f);
  EXPECT_EQ(s.life->hP, 61);
}

TEST(CantTouchThis, OtherLayersAndADeadHeroTakeNoContactDamage) {
  // Layer 10 is neither of the two layers the sensor was given, so there is no damage and no push.
  Contact other(0, 0, 5, 0.3f, 10);
  other.Seconds(0.5f);
  EXPECT_EQ(other.life->hP, 100);
  EXPECT_FLOAT_EQ(other.Velocity().x, 0);

  Contact second(0, 0, 0, 0.3f, 12);
  second.Seconds(0.1f);
  EXPECT_EQ(second.life->hP, 87) << "the second enemy layer counts too";

  Contact dead(0, 0, 5, 0.3f);
  // Set before the first frame, so the contact meets a hero who is already dead; the full force of
  // 5 would otherwise show in the velocity.
  dead.life->isAlive = false;
  dead.Seconds(0.5f);
  EXPECT_FLOAT_EQ(dead.Velocity().x, 0);
}

}  // namespace
