// The first area, headless, with a replay: the hero runs right, jumps onto the first floating
// platform and shoots; the dump shows it standing there, and the log its shot's crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/run_game.h"
#include "match/match_info.h"
#include "scenarios/goal_board.h"

namespace fs = std::filesystem;

namespace {

const std::string kShippedContent = std::string(GB_TEST_DATA) + "/../../content";

TEST(Scenario, InZ01A01TheHeroRunsJumpsOntoAPlatformAndShoots) {
  const fs::path dir = fs::temp_directory_path() / ("gb_z01a01_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The mission start (curtain, board, "Start" banner) hands the fight over after about 4.3 s.
  std::ofstream(dir / "input.jsonl") << R"({"t": 5.1, "stick": [1, 0]}
{"t": 5.15, "press": "Jump"}
{"t": 5.6, "release": "Jump"}
{"t": 6.0, "stick": [0, 0]}
{"t": 6.8, "press": "Shot"}
{"t": 6.85, "release": "Shot"}
)";
  std::vector<std::string> args = {"--headless",
                                   "--content",
                                   kShippedContent,
                                   "--scene",
                                   "Z01A01",
                                   "--data-dir",
                                   (dir / "data").string(),
                                   "--seconds",
                                   "8",
                                   "--replay",
                                   (dir / "input.jsonl").string(),
                                   "--dump",
                                   (dir / "state.json").string(),
                                   "--log",
                                   (dir / "run.log").string(),
                                   "--set",
                                   gbtest::kSkipTheGoalBoard};
  const int code = RunGame(args);
  ASSERT_EQ(code, 0);

  nlohmann::json objects;
  std::ifstream(dir / "state.json") >> objects;
  nlohmann::json hero, platform, camera;
  int shots = 0;
  for (const auto& o : objects) {
    if (o["path"] == "Hero")
      hero = o;
    else if (o["path"] == "Level/Platform01")
      platform = o;
    else if (o["path"] == "CameraRig")
      camera = o;
    for (const auto& c : o["components"])
      shots += c["type"] == "PlasmaB01";
  }
  ASSERT_FALSE(hero.is_null());
  ASSERT_FALSE(platform.is_null());
  // 0.9 s of running at 6 m/s from x = 2, landing on the platform's top.
  EXPECT_NEAR(hero["position"][0].get<double>(), 7.4, 0.3);
  EXPECT_NEAR(hero["position"][1].get<double>(), platform["position"][1].get<double>(), 0.05);
  EXPECT_EQ(hero["rotation"][1], 0.0) << "still facing right";
  // The shot leaves at the height of the next platform's edge and crashes there.
  const std::string log = ReadText(dir / "run.log");
  EXPECT_NE(log.find("Bullet crashed against a wall"), std::string::npos) << log;
  EXPECT_EQ(shots, 0) << "gone by its crash animation";
  // A low platform keeps the ground's framing (the fight lane over the controls) with the
  // hero's head and a margin in view.
  EXPECT_GT(camera["position"][1].get<double>() + 6.2, hero["position"][1].get<double>() + 2.4)
      << "the hero on the platform stays in view";
  fs::remove_all(dir);
}

}  // namespace
