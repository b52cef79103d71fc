// The window and headless runners start through one sequence: the same faults stop both alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "run_game.h"

namespace fs = std::filesystem;

namespace {

struct Runner {
  const char* what;
  std::vector<std::string> args;
};

class StartUp : public ::testing::TestWithParam<Runner> {};

TEST_P(StartUp, AnEmptyBuildListAndAMissingSceneStopWithAMessage) {
  const fs::path dir = fs::temp_directory_path() / ("gb_start_up_" + std::to_string(::getpid()));
  fs::create_directories(dir / "scenes");
  std::ofstream(dir / "project.json") << R"({"version": 1, "buildList": []})";
  std::vector<std::string> args = GetParam().args;
  args.insert(args.end(), {"--content", dir.string(), "--data-dir", (dir / "data").string()});
  GameRun run = RunGameCaptured(args);
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find("the build list in project.json is empty"), std::string::npos) << run.err;

  args.insert(args.end(), {"--scene", "Nowhere"});
  run = RunGameCaptured(args);
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find("cannot load scene 'Nowhere'"), std::string::npos) << run.err;
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Runners, StartUp,
                         ::testing::Values(Runner{"window", {"--mute", "--frames", "2"}},
                                           Runner{"headless", {"--headless", "--frames", "2"}}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
