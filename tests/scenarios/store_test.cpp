// The store tab of the main menu, clicked as a player would: the advert's gold, a medallion pack
// and a moonstone purchase through the local shop, all in the save file afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/run_game.h"
#include "progress/save_system.h"

namespace fs = std::filesystem;

// Writes a script of timed clicks, replays it through a whole headless run, then judges the
// outcome by the run's log and the save file it leaves behind.
TEST(Scenario, TheStoresAdvertPackAndMoonstonePurchaseAreAllSaved) {
  // The process id keeps test processes that run side by side out of each other's folder; removing
  // it first clears what an earlier process with the same id left.
  const fs::path dir = fs::temp_directory_path() / ("gb_store_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string store = "Menu/Windows/Store/StoreWindow/Shop/Cards/";
  // Each raw string stops inside the JSON quotes so that the card path can be spliced in. The
  // stream is a temporary, closed at the end of this statement, so the file is complete before the
  // run reads it. The advert has 8.5 s, from 3.5 to 12.0, before the next click.
  std::ofstream(dir / "input.jsonl")
      << R"({"t": 0.5, "click": "Menu/Tabs/StoreTab"})"
      << "\n"
      << R"({"t": 3.5, "click": ")" << store << R"(Advert/Buy"})"
      << "\n"
      << R"({"t": 12.0, "click": ")" << store << R"(Medallions/Buy"})"
      << "\n"
      << R"({"t": 13.0, "click": ")" << store << R"(Moonstones100/Buy"})"
      << "\n"
      << R"({"t": 13.5, "click": "LocalPurchase/Panel/Confirm"})"
      << "\n";
  // The run ends at 14 s, half a second after the confirming click at 13.5.
  const std::vector<std::string> args = {"--headless",
                                         "--data-dir",
                                         (dir / "data").string(),
                                         "--replay",
                                         (dir / "input.jsonl").string(),
                                         "--seconds",
                                         "14",
                                         "--log",
                                         (dir / "run.log").string()};
  ASSERT_EQ(RunGame(args), 0);
  const std::string log = ReadText(dir / "run.log");
  EXPECT_NE(log.find("this is the result returned by the listener"), std::string::npos) << log;
  EXPECT_NE(log.find("ProcessPurchase: PASS. Product: 'moonstone100'"), std::string::npos) << log;

  const PlayerDataResult saved = SaveSystem::ReadRecordFile(dir / "data" / "data2Save.zentovar");
  // Must stop the test on failure, because the next line dereferences the optional.
  ASSERT_TRUE(saved.data.has_value()) << saved.error;
  const PlayerData& r = *saved.data;
  EXPECT_EQ(r.gold, 30 + 10) << "a new game's gold and one advert at level 1";
  EXPECT_TRUE(r.adButtonWaiting) << "the advert's cool-down runs";
  EXPECT_LT(r.timeBtwAdd, 600);
  // The advert is clicked at 3.5 s of a 14 s run, so at most 10.5 s of a 600 s cool-down can have
  // passed, which leaves about 589.
  EXPECT_GT(r.timeBtwAdd, 580);
  // Both trades must show: without the pack's payment the sum would be 110, without the purchase
  // 0.
  EXPECT_EQ(r.moonstone, 10 - 10 + 100) << "a small pack paid, 100 bought";
  // Summed over all five tracks, so the test does not depend on which two the pack fills.
  const int medallions = r.plasmaMedallionsInHand + r.defenseMedallionsInHand +
                         r.healthMedallionsInHand + r.turretMedallionsInHand +
                         r.shieldMedallionsInHand;
  EXPECT_EQ(medallions, 50) << "25 for each of two tracks";
  fs::remove_all(dir);
}
