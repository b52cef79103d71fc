/*
 * Runs the game's command line inside the test process and checks what a caller would see: the
 * exit code, the messages, the log and the files left behind. Most tests pass a list of arguments
 * to RunGameCaptured and look at the returned code and error text. The expected codes follow one
 * pattern: 0 for success, 2 for options or folders refused before the run, 1 for a scene that does
 * not load or content with errors. Tests that need files build them under the temporary folder,
 * with the process id in the name so that test programs running side by side do not collide.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "app/run_game.h"
#include "engine/log.h"

namespace fs = std::filesystem;

namespace {

const std::string kContent = std::string(GB_TEST_DATA) + "/content";

// The expected numbers repeat what the Sandbox scene of the test content produces after 5 frames,
// so a change to that scene has to be matched here.
TEST(Headless, RunsASceneForSomeFramesAndDumpsItsObjects) {
  const fs::path dump =
      fs::temp_directory_path() / ("gb_dump_" + std::to_string(::getpid()) + ".json");
  const GameRun run = RunGameCaptured({"--headless", "--content", kContent, "--scene", "Sandbox",
                                       "--frames", "5", "--seed", "7", "--dump", dump.string()});
  ASSERT_EQ(run.code, 0) << run.err;
  nlohmann::json objects;
  std::ifstream(dump) >> objects;
  // Removed before the first assertion on the contents, because a failed ASSERT leaves the test at
  // once and would leave the file behind.
  fs::remove(dump);
  ASSERT_TRUE(objects.is_array());
  // Returns a copy, or a null value when no object has the path. Indexing that null temporary
  // gives null again, so a missing "Hero/Muzzle" shows as a failed comparison, not a crash.
  auto find = [&](const std::string& path) {
    for (const auto& o : objects)
      if (o["path"] == path)
        return o;
    return nlohmann::json();
  };
  const auto hero = find("Hero");
  // Has to be fatal: `hero` is const, and reading a missing key of a const JSON value is
  // undefined.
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

// 0.5 s in steps of 0.1 s makes 5 frames. No scene is named, so the run is expected in 'Start'.
TEST(Headless, EndsWhenTheGameTimeRunsOut) {
  gb::LogCapture log;
  const GameRun run =
      RunGameCaptured({"--headless", "--content", kContent, "--seconds", "0.5", "--dt", "0.1"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(log.Count("Headless run ended after 5 frames in 'Start'"), 1);
}

TEST(Headless, LongRunsAskedForByFramesOrSecondsAreNotCutShort) {
  // The hour's cap is for a run that only waits for a scene. (A frame counts a third of a
  // second of game time at most, so 3700 s take more than 3700 frames.)
  // A run that was also to reach a scene, and ends without it, fails (with either bound).
  for (const std::vector<std::string>& length : {std::vector<std::string>{"--seconds", "3700"},
                                                 {"--frames", "3700"},
                                                 {"--seconds", "3700", "--until-scene", "Nope"},
                                                 {"--frames", "3700", "--until-scene", "Nope"}}) {
    // Both 3700 s and 3700 frames lie beyond the 3600 of an hour at this step, so a cap wrongly
    // applied to either bound would show.
    std::vector<std::string> args = {"--headless", "--content", kContent, "--dt", "1"};
    args.insert(args.end(), length.begin(), length.end());
    gb::LogCapture log;
    const GameRun run = RunGameCaptured(args);
    // The rows with --until-scene have four arguments, the others two.
    const bool untilScene = length.size() > 2;
    EXPECT_EQ(run.code, untilScene ? 1 : 0) << length[0] << ": " << run.err;
    EXPECT_TRUE(log.Contains("Headless run ended after")) << length[0];
    if (untilScene) {
      EXPECT_NE(run.err.find("--until-scene: 'Nope' did not load within the run"),
                std::string::npos)
          << run.err;
    }
  }
}

// Age decides: two temporary files an hour old must go, while a fresh one, which another process
// might still be writing, and the finished save must stay.
TEST(Headless, AtStartSavesKilledBeforeTheirRenameAreCleanedUp) {
  const fs::path dir = fs::temp_directory_path() / ("gb_stale_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const auto hourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const char* name : {".data2Save.zentovar.tmp-a1B2c3", ".data2Save.zentovar.tmp-ZZZZZZ"}) {
    std::ofstream(dir / name) << "half a save";
    // The stream above is a temporary, closed at the end of its statement; a later write would set
    // the file's time back to now.
    fs::last_write_time(dir / name, hourAgo);
  }
  std::ofstream(dir / ".data2Save.zentovar.tmp-Recent") << "a save being written";
  std::ofstream(dir / "data2Save.zentovar") << "the save";
  // One frame is enough, since the clean-up belongs to the start of the run.
  const GameRun run = RunGameCaptured(
      {"--headless", "--content", kContent, "--frames", "1", "--data-dir", dir.string()});
  EXPECT_EQ(run.code, 0) << run.err;
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir))
    left.insert(entry.path().filename().string());
  fs::remove_all(dir);
  EXPECT_EQ(left, (std::set<std::string>{".data2Save.zentovar.tmp-Recent", "data2Save.zentovar"}));
}

// One refused command line: its arguments, the expected exit code and a piece of text the error
// output must contain.
struct BadRun {
  std::vector<std::string> args;
  int code;
  std::string says;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in BadRun's namespace; it
// makes a failing case show its arguments instead of raw bytes.
void PrintTo(const BadRun& c, std::ostream* os) {
  for (const auto& a : c.args)
    *os << a << " ";
}

class BadOptions : public ::testing::TestWithParam<BadRun> {};

TEST_P(BadOptions, FailWithAMessageNamingTheProblem) {
  const BadRun& c = GetParam();
  std::vector<std::string> args = c.args;
  const GameRun run = RunGameCaptured(args);
  EXPECT_EQ(run.code, c.code) << run.err;
  // A substring is enough, so a row can give just the option's name where the exact wording does
  // not matter.
  EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
}

// "nan" and "inf" have their own rows because both are read as numbers, and a plain check for
// values of zero or less would let them through. The --until-scene row sets no other bound, so it
// runs up to the hour's cap and fails with 1, not 2.
INSTANTIATE_TEST_SUITE_P(
    App, BadOptions,
    ::testing::Values(
        BadRun{{"--headless", "--frames", "many"}, 2, "--frames"},
        BadRun{{"--headless", "--frames", "-3"}, 2, "--frames"},
        BadRun{{"--headless", "--seconds", "0"}, 2, "--seconds"},
        BadRun{{"--headless", "--dt", "0"}, 2, "--dt"},
        BadRun{{"--headless", "--seconds", "nan"}, 2, "--seconds"},
        BadRun{{"--headless", "--seconds", "inf"}, 2, "--seconds"},
        BadRun{{"--headless", "--frames", "5", "--dt", "nan"}, 2, "--dt"},
        BadRun{{"--headless", "--content", kContent, "--until-scene", "Nope", "--dt", "1"},
               1,
               "--until-scene: 'Nope' did not load within an hour"},
        BadRun{{"--headless", "--warp"}, 2, "--warp"}, BadRun{{"--turbo", "0"}, 2, "--turbo"},
        BadRun{{"--headless", "--frames", "1", "--data-dir", ""}, 2, "name is empty"},
        // A name longer than the system allows is no scene, not an abort.
        BadRun{{"--headless", "--content", kContent, "--scene", std::string(300, 'Z'), "--frames",
                "1"},
               1,
               "no scene named"},
        BadRun{{"--headless", "--autoplay", "--autoplay-adverts", "sometimes"},
               2,
               "--autoplay-adverts"},
        BadRun{{"--content", "/no/such/folder", "--check-content"}, 2, "--content"},
        BadRun{{"--headless", "--content", kContent, "--scene", "Nope", "--frames", "1"},
               1,
               "no scene named 'Nope'"},
        BadRun{{"--headless", "--content", kContent}, 2, "--frames, --seconds or --until-scene"},
        // Checked before the run, not after it.
        BadRun{
            {"--headless", "--content", kContent, "--seconds", "3000", "--dt", "1", "--dump",
             "/no/such/folder/dump.json"},
            2,
            "--dump: cannot write /no/such/folder/dump.json: there is no folder /no/such/folder"},
        BadRun{{"--headless", "--content", kContent, "--seconds", "3000", "--dt", "1",
                "--screenshot", "1:/no/such/folder/shot.png"},
               2,
               "--screenshot: cannot write /no/such/folder/shot.png: there is no folder"},
        BadRun{{"--headless", "--content", kContent, "--frames", "1", "--dump", "/tmp"},
               2,
               "--dump: cannot write /tmp: it is a folder"}));

// The error must give the file, the object and the value. The second run, on the shared test
// content, shows that a check without errors exits with 0.
TEST(CheckContent, ExitsNonZeroAndListsTheErrors) {
  const fs::path dir = fs::temp_directory_path() / ("gb_cc_" + std::to_string(::getpid()));
  fs::create_directories(dir / "scenes");
  std::ofstream(dir / "project.json") << R"({"version": 1, "buildList": ["A"]})";
  std::ofstream(dir / "scenes/A.json")
      << R"({"version": 1, "objects": [{"name": "X", "layer": 40}]})";
  const GameRun broken = RunGameCaptured({"--check-content", "--content", dir.string()});
  fs::remove_all(dir);
  EXPECT_EQ(broken.code, 1);
  EXPECT_NE(broken.err.find("A.json: X: unknown layer 40"), std::string::npos) << broken.err;

  EXPECT_EQ(RunGameCaptured({"--check-content", "--content", kContent}).code, 0);
}

// Content that nests past any need or names a file longer than the system allows is listed
// as an error, never an abort.
TEST(CheckContent, DeepNestingAndOverlongNamesAreErrorsNotAborts) {
  const fs::path dir = fs::temp_directory_path() / ("gb_ccd_" + std::to_string(::getpid()));
  fs::create_directories(dir / "scenes");
  fs::create_directories(dir / "templates");
  std::ofstream(dir / "project.json") << R"({"version": 1, "buildList": ["A"]})";
  // 300 characters exceed the 255 bytes that common file systems allow for one name.
  const std::string longName(300, 't');
  std::ofstream(dir / "scenes/A.json")
      << R"({"version": 1, "objects": [{"template": ")" << longName << R"(", "name": "L"},)"
      << R"( {"template": "deep", "name": "D"}]})";
  std::string children;
  // Each round opens an object and an array, so 20000 rounds nest 40000 levels. The second loop
  // closes them all, which keeps the JSON well formed: depth is the one thing wrong with it.
  for (int i = 0; i < 20000; ++i)
    children += R"({"name": "c", "children": [)";
  for (int i = 0; i < 20000; ++i)
    children += "]}";
  std::ofstream(dir / "templates/deep.json")
      << R"({"version": 1, "object": {"name": "D", "children": [)" << children << "]}}";
  const GameRun run = RunGameCaptured({"--check-content", "--content", dir.string()});
  fs::remove_all(dir);
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find("deep.json: arrays and objects nest deeper than 64"), std::string::npos)
      << run.err;
  // Found in the same run as the nesting error, so neither problem may stop the check before the
  // other is listed.
  EXPECT_NE(run.err.find(longName), std::string::npos) << run.err;
}

// Plants two mistakes in one settings file, a misspelt key name and a word as the delay, and
// expects both to be listed with their paths inside the file.
TEST(CheckContent, ReadsTheSettingsDefaultsAsTheGameDoes) {
  const fs::path dir = fs::temp_directory_path() / ("gb_ccs_" + std::to_string(::getpid()));
  fs::create_directories(dir / "scenes");
  std::ofstream(dir / "project.json") << R"({"version": 1, "buildList": ["A"]})";
  std::ofstream(dir / "scenes/A.json") << R"({"version": 1, "objects": []})";
  std::ofstream(dir / "settings.json")
      << R"({"version": 1, "input": {"keyboard": {"buttons": {"Jump": ["Spcae"]}}}, "adverts": {"readyDelay": "soon"}})";
  const GameRun broken = RunGameCaptured({"--check-content", "--content", dir.string()});
  fs::remove_all(dir);
  EXPECT_EQ(broken.code, 1);
  EXPECT_NE(broken.err.find("settings.json: input.keyboard.buttons.Jump[0]: unknown key name"),
            std::string::npos)
      << broken.err;
  EXPECT_NE(broken.err.find("settings.json: adverts/readyDelay"), std::string::npos) << broken.err;
}

// The content folder comes from --content, else from GATEBREAKER_CONTENT, else from beside the
// program; the variable is put back as it was.
class ContentVariable : public ::testing::Test {
 protected:
  // Copies the value, since the pointer from getenv may not survive a later setenv.
  void SetUp() override {
    if (const char* old = std::getenv("GATEBREAKER_CONTENT"))
      m_old = old;
  }
  // Runs after a failed assertion too, so a changed variable does not leak into later tests. A
  // variable that was unset is removed again, not left as an empty string.
  void TearDown() override {
    if (m_old)
      ::setenv("GATEBREAKER_CONTENT", m_old->c_str(), 1);
    else
      ::unsetenv("GATEBREAKER_CONTENT");
  }
  // Gets the folder the check used from its standard output: "content check: /a/b loads without
  // errors" gives "/a/b". Other output is returned whole, so the caller's failed comparison shows
  // it.
  static std::string CheckedFolder(std::vector<std::string> args) {
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    const int code = RunGame(std::move(args));
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Comes after both captures have ended; a message printed earlier would be swallowed by them.
    EXPECT_EQ(code, 0) << err;
    const std::string prefix = "content check: ";
    const size_t end = out.find(" loads without errors");
    return out.starts_with(prefix) && end != std::string::npos
               ? out.substr(prefix.size(), end - prefix.size())
               : out;
  }

 private:
  // Empty when the variable was not set before the test.
  std::optional<std::string> m_old;
};

TEST_F(ContentVariable, NamesTheContentUnlessTheCommandLineDoes) {
  ::setenv("GATEBREAKER_CONTENT", kContent.c_str(), 1);
  EXPECT_EQ(CheckedFolder({"--check-content"}), kContent);
  // The variable is still set here, so this shows that --content wins over it.
  EXPECT_EQ(CheckedFolder({"--check-content", "--content", GB_CONTENT_DIR}), GB_CONTENT_DIR);
}

// Refused with the same code as a bad --content, but the message must name the variable, because
// the command line does not mention the folder.
TEST_F(ContentVariable, ThatNamesNoFolderIsRefusedByName) {
  ::setenv("GATEBREAKER_CONTENT", "/no/such/content", 1);
  const GameRun run = RunGameCaptured({"--check-content"});
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.err.find("GATEBREAKER_CONTENT: there is no folder /no/such/content"),
            std::string::npos)
      << run.err;
}

}  // namespace
