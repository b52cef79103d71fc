// A file the game writes must load in a standard .NET BinaryFormatter: Mono's, when it is here.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/files.h"
#include "platform/temp_folder.h"
#include "progress/save_samples.h"

namespace {

// The shell's command -v exits with 0 when it finds the program; its output is thrown away so that
// nothing reaches the test log.
bool OnPath(const char* program) {
  return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

// Gives what the command prints to standard output; a caller that also wants error messages adds
// 2>&1. The exit status is not passed on, so callers judge by the text.
std::string Output(const std::string& command) {
  std::string text;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return text;
  }
  char buffer[4096];
  // fread returns 0 at the end of the output. The buffer has no closing zero, so the count must go
  // along to append.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    text.append(buffer, n);
  }
  ::pclose(pipe);
  return text;
}

// Checks the name=value lines read_save.cs prints against the record. Floats are compared as
// numbers: Mono's round-trip form is not always the shortest one.
void ExpectLines(const std::string& output, const PlayerData& data) {
  std::istringstream lines(output);
  // The reader must print one line per member in the order of PlayerDataMembers, because lines are
  // matched by position and then by name.
  for (const PlayerDataMember& member : PlayerDataMembers()) {
    std::string line;
    ASSERT_TRUE(std::getline(lines, line)) << "no line for " << member.name << " in " << output;
    const std::string prefix = std::string(member.name) + "=";
    ASSERT_EQ(line.substr(0, prefix.size()), prefix);
    const std::string text = line.substr(prefix.size());
    std::visit(
        [&](auto field) {
          using T = std::remove_cvref_t<decltype(data.*field)>;
          // Flags are joined as numbers, so a zone with only the first one set reads
          // 1,0,0,0,0,0,0,0,0.
          if constexpr (std::is_same_v<T, ZoneCleared>) {
            std::string flags;
            for (std::size_t i = 0; i < 9; ++i)
              flags += (i ? "," : "") + std::to_string((data.*field)[i]);
            EXPECT_EQ(text, flags) << member.name;
          } else if constexpr (std::is_same_v<T, bool>) {
            // .NET prints a bool with a capital letter.
            EXPECT_EQ(text, data.*field ? "True" : "False") << member.name;
          } else if constexpr (std::is_same_v<T, float>) {
            EXPECT_EQ(std::strtof(text.c_str(), nullptr), data.*field) << member.name;
          } else {
            EXPECT_EQ(text, std::to_string(data.*field)) << member.name;
          }
        },
        member.field);
  }
}

TEST(MonoInterop, MonoReadsTheFileTheGameWrites) {
  if (!OnPath("mcs") || !OnPath("mono")) {
    GTEST_SKIP() << "Mono (mcs, mono) is not installed";
  }
  gb::testing::TempFolder folder;
  const auto reader = folder / "ReadSave.exe";
  const std::string compile = "mcs -nologo -out:'" + reader.string() + "' '" +
                              gb::testing::SamplePath("read_save.cs") + "' 2>&1";
  // With -nologo a good compile prints nothing, so any warning or error text fails the test and is
  // shown in it.
  ASSERT_EQ(Output(compile), "");
  PlayerData record = gb::testing::SampleRecord();
  record.turretUnlocked = record.shieldUnlocked = false;
  // A third has no exact binary or short decimal form, so it tests that no digits are lost on the
  // way.
  record.experience = 1.0f / 3.0f;
  ASSERT_TRUE(gb::WriteFileAtomic(folder / "data2Save.zentovar", EncodePlayerData(record)));
  ExpectLines(Output("mono '" + reader.string() + "' '" + (folder / "data2Save.zentovar").string() +
                     "' 2>&1"),
              record);
}

}  // namespace
