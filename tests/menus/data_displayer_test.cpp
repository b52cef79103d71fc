// The upgrade screen on the shipped menu: prices, guards, experience, counters and saves.
#include <cmath>

#include "engine/log.h"
#include "menus/data_displayer.h"
#include "menus/menu_fixture.h"
#include "progress/data2_save.h"

namespace {

using gbtest::MenuTest;

// Tracks go by number, 1 plasma, 2 defence, 3 health, 4 turret and 5 shield, and TrackOf and Press
// have to agree on it.
class Upgrades : public MenuTest {
 protected:
  DataDisplayer& Screen() { return Get<DataDisplayer>("Progress"); }
  // Calls the screen's handler directly, past the UiButton and its interactable flag, so the
  // handler's own guard is tested too. Any number outside 1 to 4 presses shield.
  void Press(int track) {
    DataDisplayer& s = Screen();
    switch (track) {
      case 1:
        s.PlasmaUpgradeButton();
        break;
      case 2:
        s.DefUpgradeButton();
        break;
      case 3:
        s.HealthUpgradeButton();
        break;
      case 4:
        s.TurretUpgradeButton();
        break;
      default:
        s.ShieldUpgradeButton();
        break;
    }
  }
};

TEST(UpgradePrices, GrowByATenthRoundedDownInSinglePrecision) {
  std::vector<int> plasma = {10};
  // Each price is worked out from the rounded one before it, so the dropped fractions never add
  // up.
  while (plasma.size() < 14)
    plasma.push_back(NextGoldPrice(plasma.back()));
  // From 10 to 19 the tenth adds less than 2, so the price climbs by 1: 19 gives 20.9, cut to 20.
  // From 20 it climbs by 2: 22, then 24.2 cut to 24, then 26.4 cut to 26.
  EXPECT_EQ(plasma, (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22, 24, 26}));
  EXPECT_EQ(NextGoldPrice(9), 9) << "a price under 10 never grows";
  EXPECT_EQ(NextGoldPrice(16), 17);
  EXPECT_EQ(NextGoldPrice(30), 33);
}

TEST_F(Upgrades, EachTrackSpendsItsNeedAndPriceThenCostsMore) {
  OpenMenu();
  struct Case {
    int track;
    int needs[3];   // medallions needed for three levels in a row
    int prices[3];  // gold prices
  };
  // The medallion need grows by its first step, 4, 6, 8 or 6, 9, 12, while gold follows the
  // rounded tenth: 16 gives 17.6, cut to 17, then 18.7, cut to 18.
  const Case cases[] = {{1, {4, 6, 8}, {10, 11, 12}},
                        {2, {4, 6, 8}, {10, 11, 12}},
                        {3, {4, 6, 8}, {10, 11, 12}},
                        {4, {6, 9, 12}, {16, 17, 18}},
                        {5, {6, 9, 12}, {16, 17, 18}}};
  for (const Case& c : cases) {
    // The track's fields refer to the live Player values: they can be assigned although `t` is
    // const, and t.level shows the new level after a press without another TrackOf.
    const UpgradeTrack t = TrackOf(c.track);
    for (int step = 0; step < 3; ++step) {
      ASSERT_EQ(t.medallionsToLevel, c.needs[step]) << "track " << c.track;
      ASSERT_EQ(t.goldToLevel, c.prices[step]) << "track " << c.track;
      // Exactly enough of both: nothing is left.
      t.medallionsInHand = t.medallionsToLevel;
      Player::gold = t.goldToLevel;
      const int level = t.level;
      const float experience = Player::experience;
      Press(c.track);
      EXPECT_EQ(t.level, level + 1);
      EXPECT_EQ(t.medallionsInHand, 0);
      EXPECT_EQ(Player::gold, 0);
      EXPECT_FLOAT_EQ(Player::experience, experience + 2.0f);
      Player::experience = 0;
    }
  }
}

TEST_F(Upgrades, ShortOfGoldOrOfMedallionsTheButtonIsClosedAndAPressChangesNothing) {
  OpenMenu();
  const UpgradeTrack t = TrackOf(4);
  struct Case {
    int medallions, gold;
  };
  // At level 1 the turret needs 6 medallions and 16 gold, so the cases are one gold short, one
  // medallion short, and nothing at all.
  for (const Case c : {Case{6, 15}, Case{5, 16}, Case{0, 0}}) {
    t.medallionsInHand = c.medallions;
    Player::gold = c.gold;
    // The button's state is refreshed by the screen's frames, not by setting the values, so three
    // frames are run first.
    Run(0.05f);
    EXPECT_FALSE(Get<gb::UiButton>("Menu/Windows/Upgrades/Turret/UpgradeButton").interactable);
    Press(4);
    EXPECT_EQ(t.level, 1);
    EXPECT_EQ(t.medallionsInHand, c.medallions);
    EXPECT_EQ(Player::gold, c.gold);
    EXPECT_FLOAT_EQ(Player::experience, 0);
  }
  // Exactly the need is enough, so the comparison includes equality.
  t.medallionsInHand = 6;
  Player::gold = 16;
  Run(0.05f);
  EXPECT_TRUE(Get<gb::UiButton>("Menu/Windows/Upgrades/Turret/UpgradeButton").interactable);
  EXPECT_EQ(Text("Menu/Windows/Upgrades/Turret/Medallions/MedsInHand"), "6");
  EXPECT_EQ(Text("Menu/Windows/Upgrades/Turret/Medallions/MedsToLevel"), "6");
  EXPECT_EQ(Text("Menu/Windows/Upgrades/Turret/Price/GoldToLevel"), "16");
}

TEST_F(Upgrades, FiveUpgradesRaiseTheHeroOneLevelHoweverFarPastTheNeed) {
  OpenMenu();
  // No frame runs between the presses, so the level-up rule cannot step in and all five awards of
  // 2 add up to 10.
  for (int i = 0; i < 5; ++i) {
    Player::plasmaMedallionsInHand = Player::plasmaMedallionsToLevel;
    Player::gold = Player::plasmaGoldToLevel;
    Press(1);
  }
  EXPECT_FLOAT_EQ(Player::experience, 10.0f) << "equal to the need";
  Run(0.05f);
  EXPECT_EQ(Player::playerLevel, 2);
  EXPECT_FLOAT_EQ(Player::experience, 0);
  // The three frames that follow would be time for further levels if the surplus were carried
  // over.
  Player::experience = 25;
  Run(0.05f);
  EXPECT_EQ(Player::playerLevel, 3) << "one level, the rest dropped";
  EXPECT_FLOAT_EQ(Player::experience, 0);
}

TEST_F(Upgrades, TheCountersRunToTheTrueValueGroupedByThousands) {
  OpenMenu();
  gb::LogCapture log;
  Player::gold = 1234567;
  Player::moonstone = 2500;
  // The numbers run towards the new value over several frames, and 4 s is enough for a jump of
  // over a million. In those 240 frames the gold line may be logged once only.
  Run(4.0f);
  EXPECT_EQ(Text("Menu/TopBar/Gold/Number"), "1,234,567");
  EXPECT_EQ(Text("Menu/TopBar/MoonStones/Number"), "2,500");
  EXPECT_EQ(Player::oldGold, 1234567);
  EXPECT_EQ(Player::oldMoonStone, 2500);
  EXPECT_EQ(log.Count("Gold = 1234567"), 1);
  // The counter has to run down as well as up.
  Player::gold = 0;
  Run(4.0f);
  EXPECT_EQ(Text("Menu/TopBar/Gold/Number"), "0");
}

TEST_F(Upgrades, AnUpgradeIsSavedTwoSecondsLater) {
  OpenMenu();
  Run(3.5f);  // past the menu's own save
  Player::healthMedallionsInHand = 4;
  Player::gold = 10;
  Press(3);
  // 1.9 s and then 0.2 s more put the two checks on either side of the 2 s delay. Both read the
  // save file back, not the Player values.
  Run(1.9f);
  EXPECT_EQ(SaveSystem::LoadPlayer()->healthLvl, 1);
  Run(0.2f);
  EXPECT_EQ(SaveSystem::LoadPlayer()->healthLvl, 2);
  EXPECT_FALSE(Get<Data2Save>("Progress").savePending());
}

TEST_F(Upgrades, ASavePendingWhenTheMenuGoesIsWrittenAtOnce) {
  OpenMenu();
  // Lets the save made on opening the menu finish first, so the one found pending below comes from
  // the press.
  Run(3.5f);
  Player::shieldMedallionsInHand = 6;
  Player::gold = 16;
  Press(5);
  Run(0.5f);
  ASSERT_TRUE(Get<Data2Save>("Progress").savePending());
  // The player taps an area within the 2 s: the menu scene unloads.
  world->LoadScene("Z01A01");
  // LoadScene only asks for the change; the scene is swapped in the next frame. Far less than 2 s
  // has passed since the press, so the timer cannot have written the save.
  Run(1.0f / 60);
  ASSERT_EQ(world->sceneName(), "Z01A01");
  EXPECT_EQ(SaveSystem::LoadPlayer()->shieldLvl, 2);
}

TEST_F(Upgrades, ASavePendingIsWrittenAtOnceWhenTheGameLosesFocus) {
  OpenMenu();
  Run(3.5f);
  Player::defenseMedallionsInHand = 4;
  Player::gold = 10;
  Press(2);
  // No frame runs after the press, so this call alone can have written the file.
  Data2Save::WritePendingSaves(*world);
  EXPECT_EQ(SaveSystem::LoadPlayer()->defensedLvl, 2);
  EXPECT_FALSE(Get<Data2Save>("Progress").savePending());
}

TEST_F(Upgrades, ASavePendingIsWrittenWhenTimeStandsStill) {
  OpenMenu();
  Player::gold = 777;
  // Game time no longer advances, so a save waiting on it would never come due. Run counts frames
  // and not game time, so it still ends. The 777 was set after the menu opened, which shows that
  // the values are taken when the file is written.
  world->time().timeScale = 0;
  Run(0.05f);
  EXPECT_EQ(SaveSystem::LoadPlayer()->gold, 777) << "the menu's 3 s save, written at the pause";
  world->time().timeScale = 1;
}

}  // namespace
