// A player's road through the main menu: a new game opens it, zone 1 area 1 starts the match,
// a won match pays into the progress and returns, and the menu and the save file show it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/run_game.h"
#include "match/match_info.h"
#include "menus/menu_fixture.h"
#include "menus/zone01_buttons.h"
#include "progress/data2_save.h"
#include "store/ad_control.h"

namespace fs = std::filesystem;

namespace {

class MenuRoad : public gbtest::MenuTest {
 protected:
  // The match flags are static and outlive a test, so they are reset on both sides: before,
  // against whatever ran earlier, and after, for whatever runs next.
  void SetUp() override { MatchInfo::ResetMatchFlags(); }
  void TearDown() override { MatchInfo::ResetMatchFlags(); }
  // Gives the scene at most 120 frames, two seconds of game time, to appear. The assertion returns
  // from this helper only, so a test that calls it carries on after a failure.
  void RunUntilScene(const std::string& name) {
    for (int i = 0; i < 120 && world->sceneName() != name; ++i)
      world->Frame(1.0f / 60);
    ASSERT_EQ(world->sceneName(), name);
  }
};

TEST_F(MenuRoad, AWonFirstAreaShowsItsRewardsAndOpensAreaTwoAndTheFileHoldsThem) {
  OpenMenu();
  Run(3.0f);
  EXPECT_EQ(Text("Menu/TopBar/Gold/Number"), "30");
  Click("Menu/Windows/Missions/Carousel/Go");
  Run(0.1f);
  Click("Menu/Windows/Missions/Zone1Panel/Area01");
  RunUntilScene("Z01A01");
  EXPECT_NE(world->FindObjectOfType<AdControl>(), nullptr) << "the menu made the advert object";

  // The match is won: its closing pays 120 gold, 4 plasma and 6 turret medallions.
  Run(0.5f);
  auto* match = world->FindObjectOfType<MatchInfo>();
  ASSERT_NE(match, nullptr);
  // The earnings are written straight into the match, so no gate has to be won. The IDs choose the
  // track: 1 ends up as plasma medallions and 4 as turret medallions in the checks below.
  match->gold = 120;
  match->medalionID01 = 1;
  match->medalionGot01 = 4;
  match->medalionID02 = 4;
  match->medalionGot02 = 6;
  match->ClosingMatch();
  RunUntilScene("MainMenu");

  Run(3.0f);
  // The new game's 30 gold plus the 120 of the match.
  EXPECT_EQ(Text("Menu/TopBar/Gold/Number"), "150");
  EXPECT_EQ(Text("Menu/TopBar/MoonStones/Number"), "12");
  EXPECT_EQ(Text("Menu/Windows/Upgrades/Plasma/Medallions/MedsInHand"), "4");
  EXPECT_EQ(Text("Menu/Windows/Upgrades/Turret/Medallions/MedsInHand"), "6");
  Click("Menu/Windows/Missions/Carousel/Go");
  Run(0.1f);
  EXPECT_TRUE(Get<Zone01Buttons>("Menu/Windows/Missions/Zone1Panel").Unlocked(2));
  EXPECT_EQ(Get<gb::UiImage>("Menu/Windows/Missions/Zone1Panel/Area01").sprite,
            "menus/area_cleared");

  Run(0.5f);
  // Reads the record back from the save, so the checks below cover what was stored and not only
  // the values in memory.
  const auto saved = SaveSystem::LoadPlayer();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->gold, 150);
  EXPECT_EQ(saved->moonstone, 12);
  EXPECT_EQ(saved->plasmaMedallionsInHand, 4);
  EXPECT_EQ(saved->turretMedallionsInHand, 6);
  EXPECT_TRUE(saved->zone1Cleared[0]);
}

TEST_F(MenuRoad, RewardsAreSavedEvenWhenThePlayerLeavesTheMenuAtOnce) {
  OpenMenu();
  // Changes the value in memory only. The reload of the menu has to bring it into the save: 30
  // from the new game plus 500 gives the 530 checked at the end.
  Player::gold += 500;  // paid by a match just before the menu opened again
  world->LoadScene("MainMenu");
  RunUntilScene("MainMenu");
  Run(0.5f);
  // No frame runs between the two clicks, so the player is gone from the menu as early as the
  // buttons allow.
  Click("Menu/Windows/Missions/Carousel/Go");
  Click("Menu/Windows/Missions/Zone1Panel/Area01");
  RunUntilScene("Z01A01");
  EXPECT_EQ(SaveSystem::LoadPlayer()->gold, 530);
}

// Starting straight in an area loads the save first, as the menu does.
TEST(Scenario, StartingInAnAreaWithSceneLoadsTheSaveFirst) {
  // The run changes static progress values in this process, which is also why the checks below can
  // read `Player` directly once RunGame has returned.
  gbtest::GameValuesGuard guard;
  gb::testing::TempFolder dir;
  PlayerData record;
  record.playerLevel = 4;
  record.gold = 999;
  record.plasmaLvl = record.defensedLvl = record.healthLvl = record.turretLvl = 3;
  record.shieldLvl = 3;
  record.expToLevel = 10;
  record.startTimeBtwAd = 600;
  ASSERT_TRUE(SaveSystem::WriteRecordFile(dir / "data2Save.zentovar", record));
  const std::vector<std::string> args = {
      "--headless", "--content",  gbtest::kShippedContent,   "--scene",
      "Z01A01",     "--data-dir", dir.path().string(),       "--seconds",
      "0.5",        "--log",      (dir / "run.log").string()};
  EXPECT_EQ(RunGame(args), 0);
  EXPECT_EQ(Player::gold, 999);
  EXPECT_EQ(Player::plasmaLvl, 3);
  const std::string log = ReadText(dir / "run.log");
  EXPECT_NE(log.find("The main menu opened first to load the progress for 'Z01A01'"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("frames in 'Z01A01'"), std::string::npos);
  // The data directory, the progress and the match flags are global and still hold this run's
  // values, so they are put back before another test starts.
  gb::SetDataDirectory({});
  Player::ResetRun();
  MatchInfo::ResetMatchFlags();
}

}  // namespace
