#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "engine/log.h"

namespace fs = std::filesystem;

namespace {

const std::string kContent = std::string(GB_TEST_DATA) + "/content";

struct AppRun {
  int code;
  std::string err;
};

AppRun App(std::vector<std::string> args) {
  args.insert(args.begin(), "gatebreaker");
  std::vector<const char*> argv;
  for (const auto& a : args)
    argv.push_back(a.c_str());
  ::testing::internal::CaptureStderr();
  ::testing::internal::CaptureStdout();
  const int code = gb::RunApp(static_cast<int>(argv.size()), argv.data());
  (void)::testing::internal::GetCapturedStdout();
  return {code, ::testing::internal::GetCapturedStderr()};
}

TEST(Headless, RunsASceneForSomeFramesAndDumpsItsObjects) {
  const fs::path dump =
      fs::temp_directory_path() / ("gb_dump_" + std::to_string(::getpid()) + ".json");
  const AppRun run = App({"--headless", "--content", kContent, "--scene", "Sandbox", "--frames",
                          "5", "--seed", "7", "--dump", dump.string()});
  ASSERT_EQ(run.code, 0) << run.err;
  nlohmann::json objects;
  std::ifstream(dump) >> objects;
  fs::remove(dump);
  ASSERT_TRUE(objects.is_array());
  auto find = [&](const std::string& path) {
    for (const auto& o : objects)
      if (o["path"] == path)
        return o;
    return nlohmann::json();
  };
  const auto hero = find("Hero");
  ASSERT_FALSE(hero.is_null());
  EXPECT_EQ(hero["layer"], 8);
  EXPECT_EQ(hero["rotation"][1], 180.0);
  EXPECT_EQ(hero["components"][0]["type"], "Recorder");
  EXPECT_EQ(hero["components"][0]["fields"]["count"], 3);
  EXPECT_EQ(hero["components"][0]["fields"]["target"], "Crate/Lid");
  EXPECT_EQ(hero["components"][0]["fields"]["spawn"], "crate");
  EXPECT_EQ(find("Hero/Muzzle")["position"][0], 0.5);
  EXPECT_EQ(find("Crate2")["active"], false);
}

TEST(Headless, EndsWhenTheGameTimeRunsOut) {
  gb::LogCapture log;
  const AppRun run = App({"--headless", "--content", kContent, "--seconds", "0.5", "--dt", "0.1"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(log.Count("Headless run ended after 5 frames in 'Start'"), 1);
}

struct BadRun {
  std::vector<std::string> args;
  int code;
  std::string says;
};
void PrintTo(const BadRun& c, std::ostream* os) {
  for (const auto& a : c.args)
    *os << a << " ";
}

class BadOptions : public ::testing::TestWithParam<BadRun> {};

TEST_P(BadOptions, FailWithAMessageNamingTheProblem) {
  const BadRun& c = GetParam();
  std::vector<std::string> args = c.args;
  const AppRun run = App(args);
  EXPECT_EQ(run.code, c.code) << run.err;
  EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    App, BadOptions,
    ::testing::Values(
        BadRun{{"--headless", "--frames", "many"}, 2, "--frames"},
        BadRun{{"--headless", "--frames", "-3"}, 2, "--frames"},
        BadRun{{"--headless", "--seconds", "0"}, 2, "--seconds"},
        BadRun{{"--headless", "--dt", "0"}, 2, "--dt"},
        BadRun{{"--headless", "--warp"}, 2, "--warp"},
        BadRun{{"--headless", "--autoplay", "--autoplay-adverts", "sometimes"},
               2,
               "--autoplay-adverts"},
        BadRun{{"--content", "/no/such/folder", "--check-content"}, 2, "--content"},
        BadRun{{"--headless", "--content", kContent, "--scene", "Nope", "--frames", "1"},
               1,
               "no scene named 'Nope'"},
        BadRun{{"--headless", "--content", kContent}, 2, "--frames, --seconds or --until-scene"}));

TEST(CheckContent, ExitsNonZeroAndListsTheErrors) {
  const fs::path dir = fs::temp_directory_path() / ("gb_cc_" + std::to_string(::getpid()));
  fs::create_directories(dir / "scenes");
  std::ofstream(dir / "project.json") << R"({"version": 1, "buildList": ["A"]})";
  std::ofstream(dir / "scenes/A.json")
      << R"({"version": 1, "objects": [{"name": "X", "layer": 40}]})";
  const AppRun broken = App({"--check-content", "--content", dir.string()});
  fs::remove_all(dir);
  EXPECT_EQ(broken.code, 1);
  EXPECT_NE(broken.err.find("A.json: X: unknown layer 40"), std::string::npos) << broken.err;

  EXPECT_EQ(App({"--check-content", "--content", kContent}).code, 0);
}

}  // namespace
