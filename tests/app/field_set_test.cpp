// --set and --trace on the command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/field_set.h"
#include "app/run_game.h"

namespace fs = std::filesystem;

namespace {

// Runs the game headless inside the test process and checks what --set and --trace leave behind:
// the dump, the trace, the exit code and the captured stderr. Good values are read back from the
// dump through Fields, while bad ones form a table whose rows must each end the run with code 2
// and a telling message. The last test calls the parser on its own, with no run.
const std::string kContent = std::string(GB_TEST_DATA) + "/content";

// The process id keeps test processes that run side by side apart. Within one process the same
// stem gives the same path, so each test has a stem of its own.
fs::path TempFile(const std::string& stem) {
  return fs::temp_directory_path() / (stem + std::to_string(::getpid()));
}

// Only the first component's fields come back, so the checks on Hero and Crate rely on Recorder
// being the first component of each.
nlohmann::json Fields(const fs::path& dump, const std::string& path) {
  nlohmann::json objects;
  std::ifstream(dump) >> objects;
  for (const auto& o : objects)
    if (o["path"] == path)
      return o["components"][0]["fields"];
  return {};
}

TEST(SetOption, SetsFieldsAfterTheSceneLoadsWithTheSceneFilesRules) {
  const fs::path dump = TempFile("gb_set_dump_");
  const GameRun run =
      RunGameCaptured({"--headless", "--content", kContent, "--scene", "Sandbox", "--frames", "1",
                       "--set", "Hero:Recorder.count=42", "--set", "Crate:Recorder.label=\"lid\"",
                       "--set", "Hero:Recorder.spawn=crate", "--set",
                       "Hero:Recorder.offset=[4, 5, 6]", "--dump", dump.string()});
  // Stops here on failure, since a run that failed may have left no dump to parse.
  ASSERT_EQ(run.code, 0) << run.err;
  const nlohmann::json hero = Fields(dump, "Hero");
  EXPECT_EQ(hero["count"], 42);
  EXPECT_EQ(hero["spawn"], "crate") << "a name needs no quotes";
  // The option gave whole numbers; JSON numbers compare by value, so 4 and 4.0 would match either
  // way.
  EXPECT_EQ(hero["offset"], nlohmann::json::array({4.0, 5.0, 6.0}));
  EXPECT_EQ(Fields(dump, "Crate")["label"], "lid");
  fs::remove(dump);
}

// A value nested far past any field's need.
const std::string kDeepSet = "Hero:Recorder.count=" + std::string(60000, '[');

// Both pointers are borrowed: literals, or the text of kDeepSet, which lives as long as the
// program.
struct BadSet {
  const char* set;
  const char* says;
};
// GoogleTest finds this by the argument's type and shows the option's text for a failed case
// instead of the struct's raw bytes.
void PrintTo(const BadSet& b, std::ostream* os) {
  *os << b.set;
}

class BadSets : public ::testing::TestWithParam<BadSet> {};

TEST_P(BadSets, ExitWithTwoNamingWhatIsWrong) {
  const GameRun run = RunGameCaptured({"--headless", "--content", kContent, "--scene", "Sandbox",
                                       "--frames", "1", "--set", GetParam().set});
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
}

// The rows go wrong one step further each time: the object, the component type, a known type the
// object lacks, the field, then the value. Two more leave out a part of the form, and the last
// nests 60000 brackets against a limit of 64.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSets,
    ::testing::Values(BadSet{"Nobody:Recorder.count=1", "no object at path 'Nobody'"},
                      BadSet{"Hero:Nope.count=1", "no component type 'Nope'"},
                      BadSet{"Hero:Probe.id=1", "object 'Hero' has no Probe"},
                      BadSet{"Hero:Recorder.nope=1", "Recorder has no field 'nope'"},
                      BadSet{
                          "Hero:Recorder.count=2.5",
                          "Recorder.count: expected a whole number, got a number with a fraction"},
                      BadSet{"Hero:Recorder.spawn=nothing", "Recorder.spawn: template 'nothing'"},
                      BadSet{"Hero.count=1", "PATH:Component.field=VALUE"},
                      BadSet{"Hero:Recorder=1", "PATH:Component.field=VALUE"},
                      BadSet{kDeepSet.c_str(), "nest deeper than 64"}));

TEST(TraceOption, WritesOneObjectALineLedByTheTimesAndTheKind) {
  const fs::path file = TempFile("gb_trace_");
  const GameRun run = RunGameCaptured({"--headless", "--content", kContent, "--scene", "Sandbox",
                                       "--frames", "2", "--trace", file.string()});
  ASSERT_EQ(run.code, 0) << run.err;
  std::ifstream in(file);
  std::vector<std::string> scenes;
  // Only scene events are kept, and they are compared as raw text, so the order of the keys is
  // checked along with their values.
  for (std::string line; std::getline(in, line);)
    if (line.find(R"("kind":"scene")") != std::string::npos)
      scenes.push_back(line);
  fs::remove(file);
  // The menu (build index 0) opens first, so that the save is loaded before the scene.
  EXPECT_EQ(scenes,
            (std::vector<std::string>{R"({"t":0.0,"rt":0.0,"kind":"scene","name":"Start"})",
                                      R"({"t":0.0,"rt":0.0,"kind":"scene","name":"Sandbox"})"}));

  // A trace file that cannot be opened ends the run with code 2, as a bad --set does.
  const GameRun bad = RunGameCaptured({"--headless", "--content", kContent, "--frames", "1",
                                       "--trace", "/no/such/folder/trace.jsonl"});
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.err.find("--trace"), std::string::npos) << bad.err;
}

TEST(FieldSetText, ReadsPathComponentFieldAndValue) {
  std::string error;
  // The slash stays in the path; the colon ends it, and the dot parts component from field.
  const auto set = gb::ParseFieldSet("Level/Ground01:BoxCollider2D.size=[20, 6]", error);
  ASSERT_TRUE(set) << error;
  EXPECT_EQ(set->path, "Level/Ground01");
  EXPECT_EQ(set->component, "BoxCollider2D");
  EXPECT_EQ(set->field, "size");
  EXPECT_EQ(set->value, nlohmann::json::array({20, 6}));
}

}  // namespace
