// The shield: its shield layer takes the hits, breaks when used up and comes back after its
// pause; shield upgrades make it stronger at creation.
#include <gtest/gtest.h>

#include "gadgets/gadget_fixture.h"
#include "gadgets/shield.h"

namespace {

using gbtest::GadgetArena;

class ShieldTest : public GadgetArena {
 protected:
  // Returns the shield before any frame has run, so a test can still change its fields, such as
  // shieldMaxValue, before they are used.
  Shield& Wall() {
    auto* s = Spawn("gadgets/shield", {0, 0})->GetComponent<Shield>();
    return *s;
  }
  Life_Attributes& LifeOf(Shield& s) { return *s.GetComponent<Life_Attributes>(); }
  std::string State(Shield& s) { return s.GetComponent<gb::Animator>()->state; }
};

TEST_F(ShieldTest, TheShieldRisesAfterFiveSecondsAndTakesTheHits) {
  Build();
  Shield& shield = Wall();
  Run(4.9f);
  EXPECT_EQ(LifeOf(shield).shieldValue, 0);
  EXPECT_FALSE(shield.isUp());
  // The two runs enclose the rise: nothing at 4.9 s, fully up by 5.8 s.
  Run(0.9f);
  EXPECT_EQ(LifeOf(shield).shieldValue, 120);
  EXPECT_TRUE(shield.isUp());
  EXPECT_EQ(State(shield), "Up");
  // Hits in these tests lose 2 points to the damage rule, so 42 takes 40 off the shield: 120
  // becomes 80.
  LifeOf(shield).NormalDamage(42, nullptr);
  EXPECT_EQ(LifeOf(shield).shieldValue, 80);
  EXPECT_EQ(LifeOf(shield).hP, 80) << "the hit points are untouched";
}

TEST_F(ShieldTest, AUsedUpShieldBreaksAndComesBackAfterItsPause) {
  gb::LogCapture log;
  Build();
  Shield& shield = Wall();
  Run(6);
  ASSERT_TRUE(shield.isUp());
  // 198 points arrive at a shield of 120, which leaves the -78 found in the log. The excess is not
  // passed on to the hit points.
  LifeOf(shield).NormalDamage(200, nullptr);
  EXPECT_EQ(LifeOf(shield).hP, 80) << "the whole hit went to the shield";
  Run(0.1f);
  EXPECT_EQ(State(shield), "Breaking");
  EXPECT_FALSE(shield.isUp());
  EXPECT_EQ(log.Count("Shield Value is -78"), 1);
  LifeOf(shield).NormalDamage(22, nullptr);
  EXPECT_EQ(LifeOf(shield).hP, 60) << "with the shield down hits reach the hit points";
  // Together with the 0.1 s above, this reaches 5.6 s after the break, short of the 6 s pause; the
  // next run goes past it.
  Run(5.5f);
  EXPECT_FALSE(shield.isUp()) << "still in its 6 s pause";
  Run(1.2f);
  EXPECT_TRUE(shield.isUp());
  EXPECT_EQ(LifeOf(shield).shieldValue, 120);
}

TEST_F(ShieldTest, ShieldUpgradesRaiseItsHitPointsAndStrengthAtCreation) {
  gb::LogCapture log;
  Build();
  // Set before the spawn, since the bonuses are taken at creation. Level 2 gives 20 hit points, 80
  // to 100, and 30 shield strength on top of the 50 set below, which makes 80.
  Player::shieldLvl = 2;
  Shield& shield = Wall();
  shield.shieldMaxValue = 50;
  Run(6);
  EXPECT_EQ(log.Count("hpBoost is 20"), 1);
  EXPECT_EQ(log.Count("shieldBoos is 30"), 1);
  EXPECT_EQ(LifeOf(shield).maxHP, 100);
  EXPECT_EQ(LifeOf(shield).shieldValue, 80);
}

TEST_F(ShieldTest, ADeadShieldGoesByItsDeathAnimation) {
  Build();
  Shield& shield = Wall();
  // Tells after the death animation whether the object is gone, when the reference must no longer
  // be used.
  gb::Handle<Shield> handle = &shield;
  Run(0.05f);
  LifeOf(shield).hP = 0;
  Run(0.1f);
  EXPECT_EQ(State(shield), "Dying");
  Run(1);
  EXPECT_FALSE(handle);
}

}  // namespace
