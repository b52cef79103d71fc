/*
 * Tests how a fighter loses hit points and what follows from it: defense, shield, death,
 * corrosion, the colour flash and the buzz of a kill. All tests but the last share a fixture that
 * owns the world and hands out a started fighter. They hit it or set hP directly and then run
 * frames, because death, flash and corrosion show up in the frame tick and not in the call that
 * does the damage. The last test runs on the shipped content, since its outcome hangs on the
 * fighter's layer.
 */
#include <gtest/gtest.h>

#include "combat/life_attributes.h"
#include "combat/shipped_fixture.h"
#include "engine/fake_haptics.h"
#include "engine/log.h"
#include "engine/world.h"

namespace {

constexpr gb::Color kRed{1, 0, 0, 1};
constexpr gb::Color kWhite{1, 1, 1, 1};

class Life : public ::testing::Test {
 protected:
  // A fighter with a red sprite, started (hP = maxHP) by one short frame.
  Life_Attributes& Fighter(int maxHP, int defense = 0) {
    gb::GameObject& obj = world.CreateObject("Fighter");
    obj.AddComponent<gb::SpriteRenderer>()->color = kRed;
    auto* life = obj.AddComponent<Life_Attributes>();
    life->maxHP = maxHP;
    life->defense = defense;
    world.Frame(0.001f);
    return *life;
  }
  // Looks the fighter up by name, so it works only while the object keeps the name given in
  // Fighter().
  gb::Color Colour() { return world.Find("Fighter")->GetComponent<gb::SpriteRenderer>()->color; }
  gb::World world;
};

struct Hit {
  int attack, defense, hpLeft;
  bool adjusted;
};

TEST_F(Life, EveryHitLandsForAtLeastTwo) {
  // Damage is attack less defense, raised to 2 if it is lower: 30 - 5 takes 25, while 10 - 9 = 1
  // and 5 - 10 = -5 both become 2. 11 - 9 is exactly 2, so nothing is adjusted or logged.
  const Hit hits[] = {{30, 5, 75, false}, {10, 9, 98, true}, {5, 10, 98, true}, {11, 9, 98, false}};
  for (const Hit& h : hits) {
    gb::LogCapture log;
    Life_Attributes& life = Fighter(100, h.defense);
    life.NormalDamage(h.attack, nullptr);
    EXPECT_EQ(life.hP, h.hpLeft) << h.attack << " against " << h.defense;
    EXPECT_EQ(log.Count("We adjusted damage for you"), h.adjusted ? 1 : 0);
    world.Destroy(life.gameObject());
    world.FlushDestroys();
  }
}

TEST_F(Life, TheShieldSoaksWholeHitsWhileItHoldsAtLeastOne) {
  Life_Attributes& life = Fighter(100);
  life.hasShield = true;
  life.shieldValue = 1;
  life.NormalDamage(50, nullptr);
  EXPECT_EQ(life.hP, 100);
  // The shield held 1, enough to take the whole 50, and drops to 1 - 50 = -49. Below 1 it no
  // longer protects, so the next hit costs the full 50.
  EXPECT_EQ(life.shieldValue, -49);
  life.NormalDamage(50, nullptr);
  EXPECT_EQ(life.hP, 50);

  life.hasShield = false;
  life.shieldValue = 10;
  life.NormalDamage(20, nullptr);
  EXPECT_EQ(life.hP, 30);
  EXPECT_EQ(life.shieldValue, 10) << "without a shield layer the value is never touched";
}

TEST_F(Life, HitsInOneFrameAllLandAndTheDeadTakeNoMore) {
  Life_Attributes& life = Fighter(3);
  life.NormalDamage(8, nullptr);
  life.NormalDamage(2, nullptr);
  EXPECT_EQ(life.hP, -7) << "no clamping at zero";
  EXPECT_TRUE(life.isAlive) << "death is seen by the frame tick";
  world.Frame(0.01f);
  EXPECT_FALSE(life.isAlive);
  life.NormalDamage(50, nullptr);
  EXPECT_EQ(life.hP, -7);
  life.hP = 10;  // a heal does not revive
  world.Frame(0.01f);
  EXPECT_FALSE(life.isAlive);
}

TEST_F(Life, CorrosionTicksAtOnceThenEveryThreeAndAHalfSeconds) {
  Life_Attributes& life = Fighter(100);
  life.corrosiveCounter = 3;
  std::vector<double> tickTimes;
  int last = life.hP;
  for (int i = 0; i < 60 * 12; ++i) {
    world.Frame(1.0f / 60);
    if (life.hP != last)
      tickTimes.push_back(world.time().time);
    last = life.hP;
  }
  ASSERT_EQ(tickTimes.size(), 3u);
  // The frame of a tick does not count down, so each gap is 3.5 s and a frame or two.
  EXPECT_NEAR(tickTimes[0], 0.0, 0.02);
  EXPECT_NEAR(tickTimes[1] - tickTimes[0], 3.5 + 2.0 / 60, 0.02);
  EXPECT_NEAR(tickTimes[2] - tickTimes[1], 3.5 + 2.0 / 60, 0.02);
  // Three ticks of 5 each. The share is of a fixed 100: 5 % of the remaining 95 would truncate to
  // 4.
  EXPECT_EQ(life.hP, 85);
  EXPECT_EQ(life.corrosiveCounter, 0);

  Life_Attributes& small = Fighter(19);
  small.gameObject().SetName("Small");
  small.corrosiveCounter = 2;
  for (int i = 0; i < 60 * 5; ++i)
    world.Frame(1.0f / 60);
  EXPECT_EQ(small.hP, 19) << "5 % of 19 truncates to 0";
  EXPECT_EQ(small.corrosiveCounter, 0);
}

TEST_F(Life, EveryChangeOfHitPointsRestartsTheFlash) {
  Life_Attributes& life = Fighter(100);
  life.NormalDamage(10, nullptr);
  world.Frame(0.1f);
  EXPECT_EQ(Colour(), kWhite);
  world.Frame(0.1f);
  // The hit was first seen a frame after it landed, so its flash alone would end at the second
  // frame after this heal. Still being white at the third shows the restart.
  life.hP += 5;  // a heal flashes too, and restarts the 0.3 s
  world.Frame(0.1f);
  world.Frame(0.1f);
  world.Frame(0.1f);
  EXPECT_EQ(Colour(), kWhite) << "0.3 s after the heal has not passed at the frame it was seen";
  world.Frame(0.1f);
  EXPECT_EQ(Colour(), kRed);
}

// A kill is felt lightly: one short, soft buzz for an enemy, lighter than the hero's hurt.
TEST(LifeOnTheLayers, AnEnemysDeathBuzzesLightlyOnceAndAnotherFightersDoesNot) {
  gbtest::Shipped shipped;
  gbtest::FakeHaptics device;
  shipped.world->SetService<gb::Haptics>(&device);
  auto fighter = [&](const char* name, const char* layer) {
    gb::GameObject& o = shipped.world->CreateObject(name);
    o.SetLayer(shipped.content.project().LayerByName(layer));
    auto* life = o.AddComponent<Life_Attributes>();
    life->maxHP = 5;
    return life;
  };
  Life_Attributes* enemy = fighter("Enemy", "Enemy");
  Life_Attributes* hero = fighter("Hero", "Hero");
  shipped.world->Frame(0.001f);
  enemy->hP = 0;
  hero->hP = 0;
  for (int i = 0; i < 3; ++i)
    shipped.world->Frame(1.0f / 60);
  ASSERT_EQ(device.buzzes.size(), 1u);
  EXPECT_LE(device.buzzes[0].seconds, 0.1f);
  EXPECT_LT(device.buzzes[0].strength, 0.5f);
  // Locals are destroyed in reverse order, device before shipped, so the world has to let go of it
  // first.
  shipped.world->RemoveService<gb::Haptics>(&device);
}

}  // namespace
