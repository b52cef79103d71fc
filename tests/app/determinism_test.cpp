// Two seeded headless runs with the same inputs are the same run: replays, the campaign's match
// lines and every balancing figure measured with the bot depend on it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "menus/menu_fixture.h"
#include "platform/temp_folder.h"

namespace fs = std::filesystem;

namespace {

struct SeededRun {
  std::string trace;  // the trace with each line's real time taken out
  std::string dump;
  int gates = 0;
};

// Each run is a process of its own, as a player's or the campaign's run is, so no value of one
// run lingers into the next. Both keep their data in one folder, emptied before each, so the
// save's path in the trace is the same.
SeededRun PlaySeeded(const gb::testing::TempFolder& dir, const std::string& seed) {
  std::error_code ignored;
  fs::remove_all(dir.path() / "data", ignored);
  const fs::path trace = dir.path() / "trace.jsonl", dump = dir.path() / "dump.json";
  const std::string command =
      std::string(GB_BIN_DIR) + "/gatebreaker --headless --content '" + gbtest::kShippedContent +
      "' --data-dir '" + (dir.path() / "data").string() + "' --scene Z01A01 --autoplay --seed " +
      seed + " --seconds 150 --mute --trace '" + trace.string() + "' --dump '" + dump.string() +
      "' >'" + (dir.path() / "out.txt").string() + "' 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << "see " << (dir.path() / "out.txt");

  SeededRun out;
  std::ifstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    nlohmann::json event = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
    EXPECT_FALSE(event.is_discarded()) << line;
    event.erase("rt");
    out.gates += event.value("kind", "") == "gate" ? 1 : 0;
    out.trace += event.dump() + "\n";
  }
  std::ostringstream whole;
  whole << std::ifstream(dump).rdbuf();
  out.dump = whole.str();
  return out;
}

TEST(Determinism, TwoSeededAutoplayRunsThroughAGateGiveTheSameTraceAndDump) {
  gb::testing::TempFolder data;
  const SeededRun first = PlaySeeded(data, "5"), second = PlaySeeded(data, "5");
  ASSERT_GE(first.gates, 1) << "the run should get through a gate to cover the event flow";
  EXPECT_GT(first.dump.size(), 1000u);
  EXPECT_TRUE(first.trace == second.trace) << "the traces of two seeded runs differ";
  EXPECT_TRUE(first.dump == second.dump) << "the dumps of two seeded runs differ";
}

}  // namespace
