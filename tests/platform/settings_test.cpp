/*
 * Tests how a player's settings are laid over the defaults, changed, saved and recovered when the
 * file is damaged. The cases write both JSON files into a fresh folder, then either call Merge
 * directly to see the errors it reports or go through Load and Set to see what reaches the disk.
 * Loading a second Settings object from the same files shows what was really saved. One test
 * covers the size-limited text reader by itself.
 */
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "case_name.h"
#include "engine/core/text_file.h"
#include "platform/temp_folder.h"

namespace {

// A deadZone of 0.25 means "not overridden" in the tests that use these defaults. They have no
// sound section and no adverts.gameid, which lets the cases use those as unknown names.
constexpr const char* kDefaults =
    R"({"version": 1, "input": {"gamepad": {"deadZone": 0.25}}, "adverts": {"fail": false}})";

struct PlayerFileCase {
  const char* what;
  std::string text;   // the player's settings.json
  const char* error;  // "" when the file is good
  float deadZone;     // what input.gamepad.deadZone ends as
};
void PrintTo(const PlayerFileCase& c, std::ostream* os) {
  *os << c.what;
}

class PlayerSettings : public ::testing::TestWithParam<PlayerFileCase> {};

TEST_P(PlayerSettings, AreMergedOverTheDefaultsOrNamedAsWrong) {
  const PlayerFileCase& c = GetParam();
  gb::testing::TempFolder folder;
  std::ofstream(folder / "defaults.json") << kDefaults;
  std::ofstream(folder / "settings.json") << c.text;
  gb::Settings settings;
  std::vector<gb::LoadError> errors;
  // The defaults have to go in first, since the second merge is checked against them: a key they
  // lack is an unknown setting.
  ASSERT_TRUE(settings.Merge(folder / "defaults.json", true, errors));
  settings.Merge(folder / "settings.json", false, errors);
  if (c.error[0] == '\0') {
    EXPECT_TRUE(errors.empty()) << errors.front().ToString();
  } else {
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, (folder / "settings.json").string());
    EXPECT_NE(errors[0].ToString().find(c.error), std::string::npos) << errors[0].ToString();
  }
  // Checked for good and bad files alike. One wrong key costs only itself, so the unknown-section
  // case still ends at 0.5, while a file refused as a whole leaves 0.25.
  EXPECT_FLOAT_EQ(settings.Section("input")["gamepad"]["deadZone"].get<float>(), c.deadZone);
  EXPECT_FALSE(settings.values().contains("sound")) << "an unknown section is left out";
  EXPECT_FALSE(settings.Section("adverts").contains("gameid"));
}

// 4294967297 is 2^32 + 1, which cut to 32 bits would read as 1 and pass for the right version. The
// huge file's padding alone is as long as the limit, so the text around it takes it over. The
// nested one is about 300,000 bytes, below the 1,048,576 limit, so only the depth check can refuse
// it. 1e400 is beyond a double's range and already fails in parsing, hence the same error as for
// null.
INSTANTIATE_TEST_SUITE_P(
    Platform, PlayerSettings,
    ::testing::Values(
        PlayerFileCase{"an override", R"({"version": 1, "input": {"gamepad": {"deadZone": 0.5}}})",
                       "", 0.5f},
        PlayerFileCase{
            "an unknown section",
            R"({"version": 1, "sound": {"volume": 1}, "input": {"gamepad": {"deadZone": 0.5}}})",
            "sound: unknown setting (the defaults have no 'sound')", 0.5f},
        PlayerFileCase{
            "an unknown key",
            R"({"version": 1, "adverts": {"gameid": "1"}, "input": {"gamepad": {"deadZone": 0.5}}})",
            "adverts.gameid: unknown setting", 0.5f},
        PlayerFileCase{"a misspelt nested key",
                       R"({"version": 1, "input": {"gamepad": {"deadzone": 0.5}}})",
                       "input.gamepad.deadzone: unknown setting", 0.25f},
        PlayerFileCase{"a version beyond its type",
                       R"({"version": 4294967297, "input": {"gamepad": {"deadZone": 0.5}}})",
                       "expected \"version\": 1; the settings before it stay", 0.25f},
        PlayerFileCase{"a huge file",
                       R"({"version": 1, "input": {"gamepad": {"deadZone": 0.5}}, "pad": ")" +
                           std::string(gb::kMaxSettingsFileBytes, 'x') + "\"}",
                       "is larger than 1048576 bytes; the settings before it stay", 0.25f},
        // 300 KB under the size cap, every start used to crash on copying it.
        PlayerFileCase{"a value nested 150000 deep",
                       R"({"version": 1, "input": )" + std::string(150000, '[') +
                           std::string(150000, ']') + "}",
                       "arrays and objects nest deeper than 64; the settings before it stay",
                       0.25f},
        PlayerFileCase{"null", "null", "is not a JSON object", 0.25f},
        PlayerFileCase{"a version as text", R"({"version": "1"})", "expected \"version\": 1",
                       0.25f},
        PlayerFileCase{"a section of another kind",
                       R"({"version": 1, "input": [1, 2], "adverts": {"fail": false}})",
                       "input: expected an object, got an array", 0.25f},
        PlayerFileCase{"a number past any float",
                       R"({"version": 1, "input": {"gamepad": {"deadZone": 1e400}}})",
                       "is not a JSON object", 0.25f}),
    gbtest::CaseName());

TEST(TextFile, AFileOverItsLimitIsRefusedAndOneAtItIsRead) {
  gb::testing::TempFolder folder;
  std::ofstream(folder / "ten") << "0123456789";
  std::string error;
  // The limit is inclusive, so ten bytes pass at 10. The same error string serves the failing
  // calls below, and each must replace what the one before left in it.
  EXPECT_EQ(gb::ReadTextFile((folder / "ten").string(), 10, error), "0123456789");
  EXPECT_FALSE(gb::ReadTextFile((folder / "ten").string(), 9, error));
  EXPECT_EQ(error, "is larger than 9 bytes");
  EXPECT_FALSE(gb::ReadTextFile((folder / "none").string(), 9, error));
  EXPECT_EQ(error, "cannot be read");
}

TEST(PlayerSettingsFile, AChangeIsWrittenAtOnceAndReadBackAndAResetLeavesOnlyTheVersion) {
  gb::testing::TempFolder folder;
  std::ofstream(folder / "defaults.json") << kDefaults;
  const auto player = folder / "data" / "settings.json";  // its folder is made on the first write
  {
    gb::Settings settings;
    settings.Load(folder / "defaults.json", player);
    int heard = 0;
    // The count is checked right after Set returns, so listeners have to be called within Set and
    // not at some later tick.
    settings.AddListener([&] { ++heard; });
    EXPECT_TRUE(settings.Set("input.gamepad.deadZone", 0.4));
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(settings.Set("input.gamepad.deadzone", 0.4)) << "a path the defaults lack";
    EXPECT_FALSE(settings.Set("adverts.fail", "yes")) << "a value of another kind";
    EXPECT_EQ(heard, 1) << "a refused change tells nobody";
  }
  // A separate object loads the same two files. The defaults say 0.25, so 0.4 can only have come
  // through the player's file.
  gb::Settings again;
  again.Load(folder / "defaults.json", player);
  EXPECT_FLOAT_EQ(again.At("input.gamepad.deadZone").get<float>(), 0.4f);
  EXPECT_EQ(again.At("adverts.fail"), false);
  // The version key belongs to the file and is not among the player's values. The numbers are
  // compared as doubles, so 0.4 must not pass through a float on its way: 0.4f widened back is
  // about 0.400000006.
  EXPECT_EQ(again.playerValues(), gb::Json::parse(R"({"input": {"gamepad": {"deadZone": 0.4}}})"));
  again.ResetToDefaults();
  EXPECT_FLOAT_EQ(again.At("input.gamepad.deadZone").get<float>(), 0.25f);
  std::string error;
  EXPECT_EQ(gb::Json::parse(*gb::ReadTextFile(player.string(), 1000, error)),
            gb::Json::parse(R"({"version": 1})"));
}

TEST(PlayerSettingsFile, KeepsOnlyWhatDiffersFromTheDefaults) {
  gb::testing::TempFolder folder;
  std::ofstream(folder / "defaults.json")
      << R"({"version": 1, "input": {"keyboard": {"moveLeft": ["A"], "buttons": {"Jump": ["Space"],
            "Shot": ["J"]}}}, "audio": {"musicVolume": 1.0}})";
  gb::Settings settings;
  settings.Load(folder / "defaults.json", folder / "settings.json");
  // A whole section set at once, as the remapping does: its one changed list is kept.
  settings.Set("input.keyboard",
               gb::Json::parse(R"({"moveLeft": ["A"], "buttons": {"Jump": ["Space", "W"],
                                   "Shot": ["J"]}})"));
  settings.Set("audio.musicVolume", 0.5);
  // Differences are kept key by key, and a list counts as one value: Jump is stored whole as Space
  // and W, while moveLeft and Shot, equal to the defaults, are dropped.
  EXPECT_EQ(settings.playerValues(),
            gb::Json::parse(R"({"input": {"keyboard": {"buttons": {"Jump": ["Space", "W"]}}},
                                "audio": {"musicVolume": 0.5}})"));
  // Set back to the defaults, they leave the file.
  settings.Set("input.keyboard.buttons.Jump", gb::Json::parse(R"(["Space"])"));
  // The default is 1.0 and this is the integer 1; JSON numbers compare by value, so the two are
  // equal. Sections left without content must go too, as the next check expects an empty object.
  settings.Set("audio.musicVolume", 1);
  EXPECT_EQ(settings.playerValues(), gb::Json::object());
  EXPECT_EQ(settings.At("input.keyboard.buttons.Shot"), gb::Json::parse(R"(["J"])"));
}

// The label becomes the test's name suffix as it stands, so it may hold only letters, digits and
// underscores.
struct DamagedCase {
  const char* what;
  const char* text;
};
void PrintTo(const DamagedCase& c, std::ostream* os) {
  *os << c.what;
}

class DamagedPlayerSettings : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedPlayerSettings, AreKeptAsideAndTheDefaultsHoldAndTheNextChangeWritesAFreshFile) {
  gb::testing::TempFolder folder;
  std::ofstream(folder / "defaults.json") << kDefaults;
  std::ofstream(folder / "settings.json") << GetParam().text;
  gb::Settings settings;
  settings.Load(folder / "defaults.json", folder / "settings.json");
  EXPECT_FLOAT_EQ(settings.At("input.gamepad.deadZone").get<float>(), 0.25f);
  std::vector<std::filesystem::path> aside;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    if (entry.path().filename().string().starts_with("settings.json.damaged-"))
      aside.push_back(entry.path());
  ASSERT_EQ(aside.size(), 1u) << "the damaged file is kept for a look";
  std::string error;
  EXPECT_EQ(gb::ReadTextFile(aside[0].string(), 1000, error), GetParam().text);
  // The damaged file is moved, not copied, so its old name is free until the next change writes a
  // new file there.
  EXPECT_FALSE(std::filesystem::exists(folder / "settings.json"));
  settings.Set("adverts.fail", true);
  gb::Settings again;
  again.Load(folder / "defaults.json", folder / "settings.json");
  EXPECT_EQ(again.At("adverts.fail"), true);
}

// One text for each way of being refused: broken JSON, valid JSON that is not an object, and an
// object with the wrong version.
INSTANTIATE_TEST_SUITE_P(Platform, DamagedPlayerSettings,
                         ::testing::Values(DamagedCase{"cut_short", R"({"version": 1, "inp)"},
                                           DamagedCase{"not_an_object", "[1, 2]"},
                                           DamagedCase{"another_version", R"({"version": 2})"}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
