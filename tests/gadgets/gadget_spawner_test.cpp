// The capsule: one decision on its first tick on the ground, the price paid once, the gadget
// chosen by the selected id, and a refusal the player can see.
#include <gtest/gtest.h>

#include "gadgets/gadget_fixture.h"
#include "gadgets/key_cracker.h"
#include "gadgets/shield.h"
#include "gadgets/turret.h"

namespace {

using gbtest::GadgetArena;

// Capsules are dropped straight down unless a test asks for flight, so the landing spot is the x
// they were thrown from.
class Capsule : public GadgetArena {
 protected:
  std::string State(const GadgetSpawner& s) { return s.GetComponent<gb::Animator>()->state; }
};

TEST_F(Capsule, ItOpensWithChipsEnoughOrVanishesOnLandingWithoutCharging) {
  const struct {
    const char* name;
    int chips;
    bool gadgetNear;
    bool opens;
    const char* look;
  } cases[] = {
      {"chips exactly the price", 20, false, true, "Opening"},
      {"one chip short", 19, false, false, "NoChips"},
      {"a gadget within range", 100, true, false, "NoRoom"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh world, so the loop runs the fixture's set-up and tear-down itself,
    // besides the run the test framework makes.
    SetUp();
    Build(c.chips);
    if (c.gadgetNear) {
      Spawn("gadgets/turret", {1.2f, 0});
      Run(0.05f);
    }
    // Counted after the neighbour is placed, so the difference below is what the capsule itself
    // added.
    const int gadgetsBefore = Count<GadgetID>();
    GadgetSpawner& capsule = Throw({0, 1.5f});
    // The handle turns false once the capsule is destroyed, while the plain reference would
    // dangle. That is why it is checked before the state is read.
    gb::Handle<GadgetSpawner> handle = &capsule;
    Run(0.6f);
    ASSERT_TRUE(handle);
    EXPECT_EQ(State(capsule), c.look);
    Run(1.0f);
    EXPECT_FALSE(handle) << "the capsule goes by its animation";
    EXPECT_EQ(match->chips, c.opens ? c.chips - 20 : c.chips);
    EXPECT_EQ(Count<GadgetID>() - gadgetsBefore, c.opens ? 1 : 0);
    EXPECT_EQ(Count<KeyCracker>(), c.opens ? 1 : 0);
    TearDown();
  }
}

TEST_F(Capsule, ARefusedCapsuleWithoutItsAnimationStillGoes) {
  Build(0);
  GadgetSpawner& capsule = Throw({0, 1});
  // Without a controller no animation can end the capsule, so its removal has to come from
  // elsewhere: it is still there after one second and gone after two.
  capsule.GetComponent<gb::Animator>()->controller.clear();
  gb::Handle<GadgetSpawner> handle = &capsule;
  Run(1.0f);
  EXPECT_TRUE(handle) << "refused, waiting for its removal";
  Run(1.0f);
  EXPECT_FALSE(handle);
}

TEST_F(Capsule, ACapsuleThatNeverLandsGoesAfterThreeSeconds) {
  Build(100);
  // From a height of 400 it cannot reach the floor in three seconds, so the time limit is what
  // removes it, with no charge.
  GadgetSpawner& capsule = Throw({0, 400});
  gb::Handle<GadgetSpawner> handle = &capsule;
  Run(2.9f);
  EXPECT_TRUE(handle);
  Run(0.2f);
  EXPECT_FALSE(handle);
  EXPECT_EQ(match->chips, 100);
  EXPECT_EQ(Count<GadgetID>(), 0);
}

TEST_F(Capsule, TheSelectedIdPicksTheGadgetAndItsPriceIsPaidOnce) {
  const struct {
    int id;
    int price;
    const char* gadget;
  } cases[] = {{0, 20, "KeyCracker"}, {1, 30, "Turret"}, {2, 25, "Shield"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gadget);
    SetUp();
    Build(100);
    MatchInfo::currentGadgetId = c.id;
    Throw({0, 1});
    Run(3);
    EXPECT_EQ(match->chips, 100 - c.price);
    // The bool compares as 1 or 0, so each row also checks that the other two gadgets were not
    // made.
    EXPECT_EQ(Count<KeyCracker>(), c.id == 0);
    EXPECT_EQ(Count<Turret>(), c.id == 1);
    EXPECT_EQ(Count<Shield>(), c.id == 2);
    TearDown();
  }
}

// The price is taken with the gadget, from the id selected when the capsule lands, never from
// the price the match screen showed a frame before.
TEST_F(Capsule, ASwitchInFlightBuysTheNewGadgetAtItsOwnPrice) {
  Build(100);
  MatchInfo::currentGadgetId = 1;
  Run(0.05f);
  // Makes sure the turret's price of 30 is already on show before the switch; otherwise a stale
  // price could not be told from the right one.
  ASSERT_EQ(match->currentGadgetCost, 30);
  Throw({0, 3});
  Run(0.2f);
  MatchInfo::currentGadgetId = 0;
  Run(2);
  EXPECT_EQ(Count<KeyCracker>(), 1);
  EXPECT_EQ(Count<Turret>(), 0);
  // 100 - 20 = 80; paying the price shown earlier would leave 70.
  EXPECT_EQ(match->chips, 80);
}

TEST_F(Capsule, AnIdWithoutAGadgetIsRefusedWithoutCharging) {
  gb::LogCapture log;
  Build(100);
  MatchInfo::currentGadgetId = 7;
  GadgetSpawner& capsule = Throw({0, 1});
  gb::Handle<GadgetSpawner> handle = &capsule;
  Run(0.5f);
  EXPECT_EQ(State(capsule), "Fizzle");
  Run(1.5f);
  EXPECT_FALSE(handle);
  EXPECT_EQ(match->chips, 100);
  EXPECT_EQ(Count<GadgetID>(), 0);
  // The count of one shows that the refusal is reported once, not on every frame the capsule lies
  // there.
  EXPECT_EQ(log.Count("GadgetSpawner has no gadget for id 7"), 1);
}

TEST_F(Capsule, TwoCapsulesLandingSideBySideMakeOneGadgetForOnePrice) {
  Build(100);
  Throw({0, 1});
  // At 0.6 apart the gadget from one capsule is within range of the other, which is then refused
  // without paying.
  Throw({0.6f, 1});
  Run(3);
  EXPECT_EQ(Count<GadgetID>(), 1);
  EXPECT_EQ(match->chips, 80);
}

TEST_F(Capsule, CapsulesFarApartBothOpen) {
  Build(100);
  Throw({0, 1});
  Throw({4, 1});
  Run(3);
  EXPECT_EQ(Count<GadgetID>(), 2);
  // Two key crackers at 20 each: 100 - 40 = 60.
  EXPECT_EQ(match->chips, 60);
}

TEST_F(Capsule, ItFliesAlongItsFacingAndFacesItsThrow) {
  Build(100);
  GadgetSpawner& right = Throw({-6, 1}, /*flying=*/true);
  GadgetSpawner& left = Throw({6, 1}, /*flying=*/true);
  // Set before the first frame runs, so the capsule flies left from the start.
  left.moveRight = false;
  Run(0.3f);
  EXPECT_GT(right.transform().position().x, -5.5f);
  EXPECT_LT(left.transform().position().x, 5.5f);
  EXPECT_EQ(left.transform().localEulerAngles().y, -180);
}

}  // namespace
