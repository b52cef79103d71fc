// The game reaches its ending from the main menu the first time every area is cleared, and the
// ending's tap leads back to the menu.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/run_game.h"
#include "progress/save_system.h"

namespace fs = std::filesystem;

namespace {

// Runs the game headless with its data folder and log under `dir`, so two calls with the same
// `dir` share one save. The extra arguments go last. A failed run only marks the expectation, and
// the log is still returned for the caller to search.
std::string RunInFolder(const fs::path& dir, const std::vector<std::string>& extra) {
  std::vector<std::string> args = {"--headless", "--data-dir", (dir / "data").string(), "--log",
                                   (dir / "run.log").string()};
  args.insert(args.end(), extra.begin(), extra.end());
  EXPECT_EQ(RunGame(args), 0);
  return ReadText(dir / "run.log");
}

}  // namespace

TEST(Scenario, TheMenuStartsTheEndingOnceWhenEveryAreaIsCleared) {
  const fs::path dir = fs::temp_directory_path() / ("gb_ending_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  PlayerData record;
  record.playerLevel = 9;
  record.zone1Cleared.fill(true);
  record.zone2Cleared.fill(true);
  ASSERT_TRUE(SaveSystem::WriteRecordFile(dir / "data" / "data2Save.zentovar", record));
  // The tap comes at 56 s of a 57 s run, which leaves one second for the menu to load and be
  // logged.
  std::ofstream(dir / "tap.jsonl") << R"({"t": 56.0, "pointer": [640, 360]})"
                                   << "\n";

  std::string log = RunInFolder(dir, {"--replay", (dir / "tap.jsonl").string(), "--seconds", "57"});
  EXPECT_NE(log.find("Every area is cleared: the ending plays"), std::string::npos) << log;
  EXPECT_NE(log.find("frames in 'MainMenu'"), std::string::npos) << "the tap led back " << log;

  // The same data folder is used again, so this run starts from the record the first one left
  // behind.
  log = RunInFolder(dir, {"--seconds", "1"});
  EXPECT_EQ(log.find("the ending plays"), std::string::npos) << "once only: " << log;
  fs::remove_all(dir);
}
