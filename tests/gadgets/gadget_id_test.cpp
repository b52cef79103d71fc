// The overload: every 15 s of fighting a gadget takes a hit of 35 from itself.
#include <gtest/gtest.h>

#include "gadgets/gadget_fixture.h"

namespace {

using gbtest::GadgetArena;

class Overload : public GadgetArena {
 protected:
  Life_Attributes& Gadget(int defense, bool shield = false) {
    gb::GameObject& g = world().CreateObject("Gadget");
    auto* life = g.AddComponent<Life_Attributes>();
    life->maxHP = 200;
    life->defense = defense;
    life->hasShield = shield;
    life->shieldValue = shield ? 50 : 0;
    g.AddComponent<GadgetID>();
    return *life;
  }
};

TEST_F(Overload, EveryFifteenSecondsTheGadgetTakesAHitOfThirtyFive) {
  const struct {
    int defense;
    int perHit;
  } cases[] = {{0, 35}, {40, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.defense);
    SetUp();
    Build();
    Life_Attributes& life = Gadget(c.defense);
    Run(14.9f);
    EXPECT_EQ(life.hP, 200);
    Run(0.2f);
    EXPECT_EQ(life.hP, 200 - c.perHit);
    Run(15);
    EXPECT_EQ(life.hP, 200 - 2 * c.perHit);
    Run(15);
    EXPECT_EQ(life.hP, 200 - 3 * c.perHit);
    TearDown();
  }
}

TEST_F(Overload, TheShieldLayerTakesTheOverloadFirst) {
  Build();
  Life_Attributes& life = Gadget(0, /*shield=*/true);
  Run(15.1f);
  EXPECT_EQ(life.hP, 200);
  EXPECT_EQ(life.shieldValue, 15);
}

// A board sequence suspends the fight; a gadget must not wear down while nothing can be done.
TEST_F(Overload, TheOverloadHoldsWhileABoardIsUp) {
  Build();
  Life_Attributes& life = Gadget(0);
  Run(10);
  MatchInfo::eventIsOn = true;
  Run(30);
  EXPECT_EQ(life.hP, 200);
  MatchInfo::eventIsOn = false;
  Run(4.9f);
  EXPECT_EQ(life.hP, 200);
  Run(0.2f);
  EXPECT_EQ(life.hP, 165);
}

}  // namespace
