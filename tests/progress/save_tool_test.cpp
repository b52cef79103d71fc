// gatebreaker-save, run as a player would run it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/files.h"
#include "platform/temp_folder.h"
#include "progress/save_samples.h"

namespace {

using gb::testing::SamplePath;
using gb::testing::SampleRecord;

struct ToolRun {
  // Stays -1 when there is no exit code to report, so it cannot pass for success or for the tool's
  // own failure code 1.
  int exitCode = -1;
  std::string out;
  std::string err;
};

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Runs the built program through the shell and looks only at its exit code, its two output streams
// and the files it writes. Every test skips itself when the program has not been built.
class SaveToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(Tool())) {
      GTEST_SKIP() << Tool() << " is not built";
    }
  }
  static std::filesystem::path Tool() { return std::string(GB_BIN_DIR) + "/gatebreaker-save"; }

  // The arguments go into the command as they stand, so callers put single quotes around paths
  // that may hold spaces. Both output files are overwritten by each run, but their text is copied
  // into the result, so an earlier ToolRun stays valid.
  ToolRun Start(const std::string& arguments) const {
    const auto out = m_folder / "stdout";
    const auto err = m_folder / "stderr";
    const std::string command = "'" + Tool().string() + "' " + arguments + " >'" + out.string() +
                                "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not an exit code: a plain exit with 1 has to be unpacked
    // by WEXITSTATUS, which means something only if WIFEXITED holds.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
  }

  gb::testing::TempFolder m_folder;
};

TEST_F(SaveToolTest, DumpPrintsTheRecordAsOneJsonObject) {
  const ToolRun run = Start("dump '" + SamplePath("mono_record.bin") + "'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // ordered_json keeps the members in the order they were printed. Plain json sorts its keys, and
  // begin() would then not show which member the tool prints first.
  const auto json = nlohmann::ordered_json::parse(run.out);
  ASSERT_EQ(json.size(), 37u);
  EXPECT_EQ(json.begin().key(), "playerLevel");
  EXPECT_EQ(json["gold"], 1234);
  EXPECT_EQ(json["zone1Cleared"],
            nlohmann::json::parse("[true,true,true,false,false,false,false,false,true]"));
  EXPECT_NE(run.out.find("\"timeBtwAdd\": 0.1,"), std::string::npos);  // shortest, not 0.100000001
}

TEST_F(SaveToolTest, WriteMakesTheFileThatDumpDescribes) {
  const ToolRun dump = Start("dump '" + SamplePath("mono_record.bin") + "'");
  // The temporary stream closes at the end of this statement, so the tool finds the complete text
  // when it starts.
  std::ofstream(m_folder / "record.json") << dump.out;
  const auto file = m_folder / "written.zentovar";
  const ToolRun write =
      Start("write '" + (m_folder / "record.json").string() + "' '" + file.string() + "'");
  ASSERT_EQ(write.exitCode, 0) << write.err;
  // The expected bytes come from the record built in code, so a value lost in either dump or write
  // shows up.
  EXPECT_EQ(gb::ReadFile(file, 4096).bytes, EncodePlayerData(SampleRecord()));
}

// 7.038531e-26 is one of the floats that a detour through double would turn into its neighbour.
TEST_F(SaveToolTest, WriteReadsFloatsFromTheirDigits) {
  auto json =
      nlohmann::ordered_json::parse(Start("dump '" + SamplePath("mono_record.bin") + "'").out);
  // The number is a double here, but dumping it gives the shortest digits that read back to the
  // same double, so the tool still receives 7.038531e-26.
  json["experience"] = nlohmann::json::parse("7.038531e-26");
  std::ofstream(m_folder / "record.json") << json.dump();
  const auto file = m_folder / "written.zentovar";
  ASSERT_EQ(
      Start("write '" + (m_folder / "record.json").string() + "' '" + file.string() + "'").exitCode,
      0);
  // The search takes in the closing comma, so extra digits after the expected ones would not
  // match.
  EXPECT_NE(Start("dump '" + file.string() + "'").out.find("\"experience\": 7.038531e-26,"),
            std::string::npos);
}

TEST_F(SaveToolTest, WriteNamesTheMemberAtFault) {
  const ToolRun dump = Start("dump '" + SamplePath("mono_record.bin") + "'");
  const auto good = nlohmann::ordered_json::parse(dump.out);
  // Each row breaks one member of a good record. 2147483648 is one more than a 32-bit integer
  // holds, and the zone row has eight flags where nine are needed. JSON has no NaN or infinity, so
  // those two rows pass them as text.
  const struct {
    const char* change;
    const char* key;
    // Null stands for removing the key; any other value replaces the member, or adds it when the
    // record has no such key, as with newData.
    nlohmann::json value;
    const char* error;
  } cases[] = {
      {"missing", "gold", nullptr, "member gold is missing"},
      {"text for a number", "gold", "12", "member gold must be an integer"},
      {"too big", "moonstone", 2147483648LL, "member moonstone must be a 32-bit integer"},
      {"fraction", "plasmaLvl", 1.5, "member plasmaLvl must be an integer"},
      {"number for a flag", "adButtonWaiting", 1, "member adButtonWaiting must be true or false"},
      {"eight flags", "zone2Cleared",
       nlohmann::json::array({true, true, true, true, true, true, true, true}),
       "member zone2Cleared must be an array of 9 true/false values"},
      {"unknown", "newData", false, "member newData is not a member of the record"},
      {"not a number", "experience", "NaN", "member experience must be a finite number, not NaN"},
      {"infinite", "startTimeBtwAd", "-Infinity",
       "member startTimeBtwAd must be a finite number, not infinite"},
  };
  for (const auto& c : cases) {
    // Starting from a fresh copy keeps one fault per run, so the error can only be about that
    // member.
    auto edited = good;
    if (c.value.is_null()) {
      edited.erase(c.key);
    } else {
      edited[c.key] = c.value;
    }
    std::ofstream(m_folder / "edited.json") << edited.dump();
    const ToolRun run = Start("write '" + (m_folder / "edited.json").string() + "' '" +
                              (m_folder / "out.zentovar").string() + "'");
    EXPECT_EQ(run.exitCode, 1) << c.change;
    EXPECT_NE(run.err.find(c.error), std::string::npos) << c.change << ": " << run.err;
    // A refused record must leave no file. The cases share this path, so a file written by one
    // would fail the later ones too.
    EXPECT_FALSE(std::filesystem::exists(m_folder / "out.zentovar")) << c.change;
  }
}

TEST_F(SaveToolTest, WriteClampsValuesOutOfRangeAndSaysWhich) {
  auto json =
      nlohmann::ordered_json::parse(Start("dump '" + SamplePath("mono_record.bin") + "'").out);
  // This is the largest 32-bit integer, so it passes the type check that refuses 2147483648 and is
  // caught by the range alone. Out of range is clamped with exit code 0, while a wrong type ends
  // with 1.
  json["playerLevel"] = 2147483647;
  json["gold"] = -20;
  std::ofstream(m_folder / "record.json") << json.dump();
  const auto file = m_folder / "written.zentovar";
  const ToolRun write =
      Start("write '" + (m_folder / "record.json").string() + "' '" + file.string() + "'");
  ASSERT_EQ(write.exitCode, 0) << write.err;
  EXPECT_NE(write.err.find("out of range, written clamped: playerLevel gold"), std::string::npos)
      << write.err;
  const auto written = nlohmann::json::parse(Start("dump '" + file.string() + "'").out);
  EXPECT_EQ(written["playerLevel"], 10000);
  EXPECT_EQ(written["gold"], 0);
}

TEST_F(SaveToolTest, CheckSaysInOneLineWhetherAFileLoads) {
  const ToolRun good = Start("check '" + SamplePath("legacy_record.bin") + "'");
  EXPECT_EQ(good.exitCode, 0);
  // One newline means one line of output.
  EXPECT_EQ(std::count(good.out.begin(), good.out.end(), '\n'), 1) << good.out;
  EXPECT_NE(good.out.find("loads"), std::string::npos);

  const ToolRun bad = Start("check '" + SamplePath("mono_short_zone.bin") + "'");
  EXPECT_EQ(bad.exitCode, 1);
  // A file that does not load is reported on stderr alone, so a script reading stdout gets
  // nothing.
  EXPECT_TRUE(bad.out.empty());
  EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 1) << bad.err;
  EXPECT_NE(bad.err.find("member zone4Cleared holds 5 flags"), std::string::npos);
}

}  // namespace
