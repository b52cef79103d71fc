// The turret: it turns to an enemy seen behind it, fires at its pace while it sees one ahead,
// its shots hurt only enemies, and it holds while a board is up.
#include <gtest/gtest.h>

#include "combat/plasma_b01.h"
#include "gadgets/gadget_fixture.h"
#include "gadgets/turret.h"

namespace {

using gbtest::GadgetArena;

class TurretTest : public GadgetArena {
 protected:
  Turret& Gun(gb::Vec2 at = {0, 0}) {
    auto* t = Spawn("gadgets/turret", at)->GetComponent<Turret>();
    Run(0.4f);  // unpacked
    return *t;
  }
  // Counts the shot components alive in the world, so shots that have already gone are not
  // included.
  int ShotsFlying() { return Count<PlasmaB01>(); }
};

TEST_F(TurretTest, ItTurnsToAnEnemySeenBehindItAndThenFires) {
  Build();
  Turret& turret = Gun();
  ASSERT_TRUE(turret.lookRight);
  Life_Attributes& enemy = *Enemy({-6, 0})->GetComponent<Life_Attributes>();
  // Single frames are used because the order matters: the flag has flipped after two frames, while
  // the rotation is read one frame later.
  world().Frame(1.0f / 60);
  world().Frame(1.0f / 60);
  EXPECT_FALSE(turret.lookRight) << "turned at the frame it saw the enemy behind";
  world().Frame(1.0f / 60);
  EXPECT_EQ(turret.transform().localEulerAngles().y, -180);
  Run(2);
  EXPECT_LT(enemy.hP, 60) << "hit by its shots";
  EXPECT_FALSE(turret.lookRight);
}

TEST_F(TurretTest, ItFiresAtItsPaceOnlyWhileItSeesAnEnemyAhead) {
  gb::LogCapture log;
  Build();
  Turret& turret = Gun();
  // An empty stretch first, so that any shot fired without a target would show up in the log or in
  // the count.
  Run(2);
  EXPECT_EQ(log.Count("Bullet attacked StandInEnemy with 18 of attackPower"), 0);
  EXPECT_EQ(ShotsFlying(), 0) << "no enemy, no shots";
  gb::GameObject* enemy = Enemy({8, 0});
  // An ordinary enemy here has 60 hit points and would die during the run. The high maximum keeps
  // it standing, so the count of hits measures the pace of fire.
  enemy->GetComponent<Life_Attributes>()->maxHP = 10000;
  Run(6.05f);
  // One at once, then one every 0.6 s (plus the frame the timer needs to pass zero).
  const int hits = log.Count("Bullet attacked StandInEnemy with 18 of attackPower");
  // In 6.05 s one shot at once and ten more at 0.6 s make 11 at most. The lower bound leaves room
  // for the timer's extra frames and for shots still in flight.
  EXPECT_GE(hits, 9);
  EXPECT_LE(hits, 11);
  EXPECT_TRUE(log.Contains(turret.gameObject().name() + " has detected enemy StandInEnemy"));
}

TEST_F(TurretTest, ItsShotsPassTheHeroAndGadgetsAndHurtTheEnemy) {
  Build();
  Gun({0, 0});
  gb::GameObject& hero = world().CreateObject("Friend");
  hero.SetLayer(gbtest::kHeroLayer);
  // The hero at 3, the shield at 5 and the enemy at 9 stand in one line, so a shot has to pass
  // both friends to reach the enemy.
  hero.transform().SetPosition({3, 0.8f, 0});
  hero.AddComponent<gb::BoxCollider2D>()->size = {0.6f, 1.6f};
  Life_Attributes& friendLife = *hero.AddComponent<Life_Attributes>();
  friendLife.maxHP = 100;
  Life_Attributes& gadget = *Spawn("gadgets/shield", {5, 0})->GetComponent<Life_Attributes>();
  Life_Attributes& enemy = *Enemy({9, 0})->GetComponent<Life_Attributes>();
  // Ends before the shield layer would rise at 5 s, so a hit on that gadget would show in its hit
  // points.
  Run(2);
  EXPECT_EQ(friendLife.hP, 100);
  EXPECT_EQ(gadget.hP, gadget.maxHP);
  EXPECT_EQ(gadget.shieldValue, 0) << "the shield was not hit either";
  EXPECT_LT(enemy.hP, 60);
}

TEST_F(TurretTest, ItHoldsItsFireWhileABoardIsUp) {
  Build();
  Gun();
  Life_Attributes& enemy = *Enemy({6, 0})->GetComponent<Life_Attributes>();
  // The flag is static and shared by everything in the match. It is cleared again below, both to
  // show that fire resumes and so that it does not stay set.
  MatchInfo::eventIsOn = true;
  Run(3);
  EXPECT_EQ(enemy.hP, 60);
  MatchInfo::eventIsOn = false;
  Run(1);
  EXPECT_LT(enemy.hP, 60);
}

TEST_F(TurretTest, TurretUpgradesAddHitPointsDefenceAndPowerAtCreation) {
  Build();
  // Set before the turret is spawned, as the bonuses are taken at creation. Level 2 adds 12 hit
  // points, 2 defence and 8 attack power.
  Player::turretLvl = 2;
  Turret& turret = Gun();
  const Life_Attributes& life = *turret.GetComponent<Life_Attributes>();
  EXPECT_EQ(life.maxHP, 90 + 12);
  EXPECT_EQ(life.hP, 90 + 12);
  EXPECT_EQ(life.defense, 4 + 2);
  EXPECT_EQ(turret.attackPower, 18 + 8);
}

TEST_F(TurretTest, ADeadTurretFallsApartWithItsCryAndGoes) {
  Build();
  Turret& turret = Gun();
  // Stays valid to ask after the turret is destroyed, unlike the reference.
  gb::Handle<Turret> handle = &turret;
  turret.GetComponent<Life_Attributes>()->hP = 0;
  Run(0.1f);
  EXPECT_EQ(turret.GetComponent<gb::Animator>()->state, "Dying");
  Run(1);
  EXPECT_FALSE(handle);
}

}  // namespace
