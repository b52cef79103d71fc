// The key cracker: its level in the chips of every kill, its upgrade and repair buttons with
// their guards and prices, and the buttons themselves on a phone screen.
#include <gtest/gtest.h>

#include "engine/render.h"
#include "engine/ui.h"
#include "gadgets/gadget_fixture.h"
#include "gadgets/key_cracker.h"
#include "gadgets/world_anchor.h"

namespace {

using gbtest::GadgetArena;

// Crackers are spawned straight from the shipped template instead of being thrown as capsules, so
// no deploy price is taken and the chips handed to Build are still whole when a test starts. Build
// has to run first, because it makes the match object that holds those chips.
class KeyCrackerTest : public GadgetArena {
 protected:
  KeyCracker& Cracker(gb::Vec2 at = {0, 0}) {
    auto* kc = Spawn("gadgets/key_cracker", at)->GetComponent<KeyCracker>();
    // Three frames at 60 per second, so that the cracker has started and its buttons have been
    // refreshed before a test reads them.
    Run(0.05f);
    return *kc;
  }
  Life_Attributes& LifeOf(KeyCracker& kc) { return *kc.GetComponent<Life_Attributes>(); }
  // The path has to match the node names inside the shipped template, so renaming a node there
  // means renaming it here and in Text.
  gb::UiButton& Button(KeyCracker& kc, const char* name) {
    return *kc.gameObject()
                .Find(std::string("Buttons/Panel/") + name)
                ->GetComponent<gb::UiButton>();
  }
  std::string Text(KeyCracker& kc, const char* path) {
    return kc.gameObject()
        .Find(std::string("Buttons/Panel/") + path)
        ->GetComponent<gb::UiText>()
        ->text;
  }
};

// A kill worth 10 pays 8 with no cracker deployed, and each cracker adds 10 per level: levels 1
// and 3 give 8 + 10 + 30 = 48.
TEST_F(KeyCrackerTest, EachKillPaysItsChipsOncePerLevelOfEveryCracker) {
  const struct {
    std::vector<int> levels;
    int paid;
  } cases[] = {{{}, 8}, {{1}, 8 + 10}, {{1, 3}, 8 + 10 + 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.levels.size());
    // Each case gets a fresh world by calling SetUp and TearDown itself. Pointers from one case
    // are dead in the next, which is why the list of crackers lives inside the loop.
    SetUp();
    Build(0);
    std::vector<KeyCracker*> crackers;
    float x = 0;
    for (int level : c.levels) {
      crackers.push_back(&Cracker({x += 3, 0}));
      // The level is written directly, since Build(0) leaves no chips to pay for real upgrades.
      crackers.back()->objectLevel = level;
    }
    Run(0.5f);
    match->ChipGet(10);
    EXPECT_EQ(match->chips, c.paid);
    Run(0.05f);
    for (KeyCracker* kc : crackers)
      EXPECT_EQ(kc->GetComponent<gb::Animator>()->state, "Transmit");
    TearDown();
  }
}

TEST_F(KeyCrackerTest, AnUpgradeNeedsItsPriceInChipsAndSpendsIt) {
  Build(29);
  KeyCracker& kc = Cracker();
  // Pressed while one chip short; the level must stay at 1.
  Button(kc, "Upgrade").Click();
  EXPECT_EQ(kc.objectLevel, 1) << "29 chips are short of 30";
  EXPECT_FALSE(Button(kc, "Upgrade").interactable);
  // Writing the chips does not touch the button. The frames that follow let it notice the new
  // amount and become pressable.
  match->chips = 30;
  Run(0.05f);
  EXPECT_TRUE(Button(kc, "Upgrade").interactable) << "exactly the price, as a capsule takes";
  EXPECT_EQ(Text(kc, "Upgrade/UpgradePrice"), "30");
  Button(kc, "Upgrade").Click();
  EXPECT_EQ(kc.objectLevel, 2);
  EXPECT_EQ(match->chips, 0) << "the price is spent";
  // The next price, 30 + 10, is set by the click itself, while the labels are read only after more
  // frames have run.
  EXPECT_EQ(kc.upgradeCost, 40);
  Run(0.05f);
  EXPECT_EQ(Text(kc, "Upgrade/UpgradePrice"), "40");
  EXPECT_EQ(Text(kc, "Level/LevelText"), "Lv 2");
  EXPECT_FALSE(Button(kc, "Upgrade").interactable);
}

// The maximum and the current hit points both rise by 30, so damage is carried over: 50 of 100
// becomes 80 of 130, and a whole cracker stays whole at 130 of 130.
TEST_F(KeyCrackerTest, AnUpgradeAddsThirtyHitPointsUpToTheNewMaximum) {
  const struct {
    int hP;
    int after;
  } cases[] = {{50, 80}, {100, 130}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hP);
    SetUp();
    Build(100);
    KeyCracker& kc = Cracker();
    // Set after creation, because creation fills the hit points to the maximum.
    LifeOf(kc).hP = c.hP;
    Run(0.05f);
    kc.UpgradeBut();
    EXPECT_EQ(LifeOf(kc).maxHP, 130);
    EXPECT_EQ(LifeOf(kc).hP, c.after);
    TearDown();
  }
}

// At 60 of 100 hit points, 40 chips buy a full repair and leave 0, while 39 chips change nothing.
// A whole cracker with 100 chips keeps them all.
TEST_F(KeyCrackerTest, ARepairFillsTheHitPointsAndSpendsItsPriceOnlyWhenItRepairs) {
  const struct {
    const char* name;
    int chips;
    int hP;
    bool repairs;
  } cases[] = {{"damaged, 40 chips", 40, 60, true},
               {"damaged, 39 chips", 39, 60, false},
               {"at full health", 100, 100, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Build(c.chips);
    KeyCracker& kc = Cracker();
    LifeOf(kc).hP = c.hP;
    Run(0.05f);
    EXPECT_EQ(Button(kc, "Repair").interactable, c.repairs);
    EXPECT_EQ(Text(kc, "Repair/RepairPrice"), "40");
    // No frame may run between this line and the click, or the refresh could switch the button off
    // again and the guard inside the operation would go untested.
    Button(kc, "Repair").interactable = true;  // pressed all the same: the operation guards too
    Button(kc, "Repair").Click();
    EXPECT_EQ(LifeOf(kc).hP, c.repairs ? 100 : c.hP);
    EXPECT_EQ(match->chips, c.repairs ? c.chips - 40 : c.chips);
    TearDown();
  }
}

TEST_F(KeyCrackerTest, RepairCannotBePressedEndlessly) {
  Build(100);
  KeyCracker& kc = Cracker();
  // The damage is renewed each round, so only the chips can stop a repair: 100 falls to 60, then
  // to 20, and rounds three to five are refused, leaving the hit points at 10.
  for (int i = 0; i < 5; ++i) {
    LifeOf(kc).hP = 10;
    Run(0.05f);
    kc.RepairBut();
  }
  EXPECT_EQ(match->chips, 20) << "two repairs were paid for; the third found 20 chips";
  EXPECT_EQ(LifeOf(kc).hP, 10);
}

TEST_F(KeyCrackerTest, ItGainsSixteenHitPointsPerHeroLevelAtCreation) {
  Build();
  // Has to be set before the cracker is spawned, since the bonus is added at creation: 3 levels
  // times 16 is 48.
  Player::playerLevel = 3;
  KeyCracker& kc = Cracker();
  EXPECT_EQ(LifeOf(kc).maxHP, 100 + 48);
  EXPECT_EQ(LifeOf(kc).hP, 100 + 48);
}

TEST_F(KeyCrackerTest, ADeadCrackerPlaysItsDeathHidesItsButtonsAndGoes) {
  gb::LogCapture log;
  Build(100);
  KeyCracker& kc = Cracker();
  // The object is destroyed during the last run, after which kc must not be used; the handle turns
  // false instead of dangling.
  gb::Handle<KeyCracker> handle = &kc;
  LifeOf(kc).hP = 0;
  Run(0.1f);
  EXPECT_EQ(kc.GetComponent<gb::Animator>()->state, "Dying");
  EXPECT_FALSE(kc.gameObject().Find("Buttons")->activeSelf());
  // Called directly because the buttons are hidden by now. With 100 chips the price of 30 could be
  // paid, so the unchanged amount shows that a dying cracker refuses the upgrade.
  kc.UpgradeBut();
  EXPECT_EQ(match->chips, 100);
  Run(1);
  EXPECT_FALSE(handle);
}

// A thumb needs about 9 mm: on a phone 65 mm tall in landscape that is 14 % of the screen's
// height. The buttons sit over the cracker, whole on the screen, and answer a tap.
TEST_F(KeyCrackerTest, ItsButtonsFloatOverItBigEnoughForAThumb) {
  Build(100);
  gb::GameObject& cam = world().CreateObject("Camera");
  cam.AddComponent<gb::Camera>()->orthographicSize = 5.5f;
  cam.transform().SetPosition({2, 3, -10});
  KeyCracker& kc = Cracker({0, 0});
  // Damaged so that the tap at the end has something to repair.
  LifeOf(kc).hP = 50;
  for (gb::Vec2 screen : {gb::Vec2{1280, 720}, gb::Vec2{2340, 1080}, gb::Vec2{2400, 1080}}) {
    SCOPED_TRACE(screen.x);
    game->ui.SetScreenSize(screen);
    // The layout follows a new screen size only as frames run, so the rectangles are read
    // afterwards.
    Run(0.05f);
    gb::Vec2 point;
    ASSERT_TRUE(kc.gameObject()
                    .Find("Buttons/Panel")
                    ->GetComponent<WorldAnchor>()
                    ->PointOnCanvas(screen, point));
    for (const char* name : {"Upgrade", "Repair"}) {
      const auto e = game->ui.ElementOf(Button(kc, name).gameObject());
      ASSERT_TRUE(e.has_value());
      EXPECT_GE(e->rect.h, 0.14f * screen.y) << name;
      EXPECT_GE(e->rect.w, 0.14f * screen.y) << name;
      EXPECT_GE(e->rect.x, 0);
      EXPECT_LE(e->rect.x + e->rect.w, screen.x);
      EXPECT_GE(e->rect.y, 0);
      // The camera's height, 3 m, lies at mid-screen, and the cracker's top, 1.6 m, is 1.4 m below
      // it. On a 720 px screen that is 360 + 1.4 * 720 / 11, about 452 px from the top.
      const float crackerTop = screen.y / 2 + (3 - 1.6f) * screen.y / 11;  // y down, 11 m tall
      EXPECT_LT(e->rect.y + e->rect.h, crackerTop) << "over the cracker, not on it";
      const gb::Vec2 centre{e->rect.x + e->rect.w / 2, e->rect.y + e->rect.h / 2};
      // A hit at the centre also proves that no other element covers the button.
      EXPECT_EQ(game->ui.HitTest(centre), &Button(kc, name)) << name;
    }
  }
  // A tap on the repair button repairs.
  const auto e = game->ui.ElementOf(Button(kc, "Repair").gameObject());
  // The screen is still the last size of the loop, 2400 by 1080, so the rectangle just fetched is
  // current. The repair costs 40 of the 100 chips.
  game->ui.Tap({e->rect.x + e->rect.w / 2, e->rect.y + e->rect.h / 2});
  Run(0.05f);
  EXPECT_EQ(LifeOf(kc).hP, 100);
  EXPECT_EQ(match->chips, 60);
}

TEST_F(KeyCrackerTest, ItsButtonsFollowItAsTheCameraMoves) {
  Build(100);
  gb::GameObject& cam = world().CreateObject("Camera");
  cam.AddComponent<gb::Camera>()->orthographicSize = 5.5f;
  cam.transform().SetPosition({0, 3, -10});
  KeyCracker& kc = Cracker({0, 0});
  game->ui.SetScreenSize({1280, 720});
  Run(0.05f);
  const float before = game->ui.ElementOf(Button(kc, "Upgrade").gameObject())->rect.x;
  cam.transform().SetPosition({2, 3, -10});
  Run(0.05f);
  const float after = game->ui.ElementOf(Button(kc, "Upgrade").gameObject())->rect.x;
  // The camera moves right, so the buttons slide left and before - after is positive, about 131
  // px.
  EXPECT_NEAR(before - after, 2 * 720 / 11.0f, 1) << "2 m at 720 px for 11 m";
}

}  // namespace
