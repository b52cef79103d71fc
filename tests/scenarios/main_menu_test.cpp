// The main menu's way into the first area (go, then area 1), clicked as a player would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/run_game.h"

namespace fs = std::filesystem;

TEST(Scenario, GoAndTheFirstAreaButtonOfTheMenuOpenTheFirstArea) {
  const fs::path dir = fs::temp_directory_path() / ("gb_menu_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "input.jsonl")
      << R"({"t": 0.5, "click": "Menu/Windows/Missions/Carousel/Go"})"
      << "\n"
      << R"({"t": 0.7, "click": "Menu/Windows/Missions/Zone1Panel/Area01"})"
      << "\n";
  const std::string content = std::string(GB_TEST_DATA) + "/../../content";
  const std::vector<std::string> args = {"--headless",
                                         "--content",
                                         content,
                                         "--data-dir",
                                         (dir / "data").string(),
                                         "--until-scene",
                                         "Z01A01",
                                         "--replay",
                                         (dir / "input.jsonl").string(),
                                         "--seconds",
                                         "2",
                                         "--log",
                                         (dir / "run.log").string()};
  EXPECT_EQ(RunGame(args), 0);
  const std::string log = ReadText(dir / "run.log");
  // The run stops as soon as the area has loaded, well before the two seconds are up.
  EXPECT_NE(log.find("frames in 'Z01A01'"), std::string::npos) << log;
  EXPECT_TRUE(fs::exists(dir / "data" / "data2Save.zentovar")) << "the menu set up the progress";
  fs::remove_all(dir);
}
