// The window and headless runners start through one sequence: the same faults stop both alike.
// The program runs as its own process: SDL's video start leaves allocations of its drivers that
// the leak checker would count against the test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "run_game.h"

namespace fs = std::filesystem;

namespace {

struct Runner {
  const char* what;
  std::string args;
};

class StartUp : public ::testing::TestWithParam<Runner> {};

TEST_P(StartUp, AnEmptyBuildListAndAMissingSceneStopWithAMessage) {
  const fs::path dir = fs::temp_directory_path() /
                       ("gb_start_up_" + std::string(GetParam().what) + std::to_string(::getpid()));
  fs::create_directories(dir / "scenes");
  std::ofstream(dir / "project.json") << R"({"version": 1, "buildList": []})";
  const fs::path err = dir / "err.txt";
  auto run = [&](const std::string& more) {
    const std::string command =
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "
        "ASAN_OPTIONS=detect_leaks=0 " GB_BIN_DIR "/gatebreaker " +
        GetParam().args + " --content " + dir.string() + " --data-dir " + (dir / "data").string() +
        more + " >/dev/null 2>" + err.string();
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(run(""), 1);
  EXPECT_NE(ReadText(err).find("the build list in project.json is empty"), std::string::npos)
      << ReadText(err);
  EXPECT_EQ(run(" --scene Nowhere"), 1);
  EXPECT_NE(ReadText(err).find("cannot load scene 'Nowhere'"), std::string::npos) << ReadText(err);
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Runners, StartUp,
                         ::testing::Values(Runner{"window", "--mute --frames 2"},
                                           Runner{"headless", "--headless --frames 2"}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
