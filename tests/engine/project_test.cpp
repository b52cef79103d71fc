/*
 * Checks that values in project.json are validated on loading, with an error that names the bad
 * value and a usable setting kept in its place. One parameterized test writes a small project per
 * case, loads it and looks for either no error or exactly one with the expected text. A separate
 * test sets the loader beside the full content check, which reports more.
 */
#include <gtest/gtest.h>

#include "case_name.h"
#include "engine/content.h"
#include "engine/content/content_check.h"
#include "engine/world.h"
#include "platform/temp_folder.h"

namespace {

struct ProjectCase {
  const char* what;
  // Pasted straight after the last good member, so the text has to start with a comma.
  const char* extra;    // members added to a good project.json
  const char* message;  // part of the one error, or "" when the file is good
};
// GoogleTest finds this by argument-dependent lookup and uses it to print a parameter in its
// output. It must stay in the same namespace as the type, or the raw bytes are printed instead.
void PrintTo(const ProjectCase& c, std::ostream* os) {
  *os << c.what;
}

class ProjectValues : public ::testing::TestWithParam<ProjectCase> {
 protected:
  // The build list in every case names scene A, so a matching scene file is written first.
  // GoogleTest makes a new fixture, and with it a new folder, for each case.
  void SetUp() override { dir.Write("scenes/A.json", R"({"version": 1, "objects": []})"); }

  gb::testing::TempFolder dir;
};

TEST_P(ProjectValues, AValueOutOfItsRangeIsALoadErrorNamingIt) {
  const ProjectCase& c = GetParam();
  dir.Write("project.json", std::string(R"({"version": 1, "buildList": ["A"])") + c.extra + "}");
  gb::Content content(dir.string());
  std::vector<gb::LoadError> errors;
  const bool loaded = content.LoadProject(errors);
  if (c.message[0] == '\0') {
    EXPECT_TRUE(loaded);
    // The streamed text is evaluated only when the check fails, and then the list is not empty, so
    // calling front() is valid.
    EXPECT_TRUE(errors.empty()) << errors.front().ToString();
    return;
  }
  EXPECT_FALSE(loaded);
  // Exactly one error is required: a bad value must not set off others. Stopping here also
  // protects the indexing below.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].file.find("project.json"), std::string::npos);
  EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].ToString();
  // What was refused is not used: the step stays sane.
  EXPECT_GE(content.project().fixedStep, gb::Project::kMinFixedStep);
  EXPECT_LE(content.project().fixedStep, gb::Project::kMaxFixedStep);
}

// Both ends of the fixed step's range, 0.001 and 0.1, are accepted. The large integers are chosen
// around 2^32: 4294967297 cut to 32 bits would be 1, a valid version, and 4294967304 would be 8, a
// valid layer, so a check made after narrowing would let them through. The version case repeats a
// key already in the file and relies on the later one being read.
INSTANTIATE_TEST_SUITE_P(
    Engine, ProjectValues,
    ::testing::Values(
        ProjectCase{"fixed step of a millisecond", R"(, "fixedStep": 0.001)", ""},
        ProjectCase{"fixed step of a tenth", R"(, "fixedStep": 0.1)", ""},
        ProjectCase{"tiny fixed step", R"(, "fixedStep": 1e-9)",
                    "fixedStep must be a number of seconds from 0.001 to 0.1, not 1e-09"},
        ProjectCase{"long fixed step", R"(, "fixedStep": 0.5)", "fixedStep must be"},
        ProjectCase{"negative fixed step", R"(, "fixedStep": -0.02)", "fixedStep must be"},
        ProjectCase{"fixed step as text", R"(, "fixedStep": "fast")", "fixedStep must be"},
        ProjectCase{"version beyond its type", R"(, "version": 4294967297)",
                    "unsupported version 4294967297"},
        ProjectCase{"layer beyond its type", R"(, "layers": {"Hero": 4294967304})",
                    "layers: layer 'Hero' needs a number from 0 to 31"},
        ProjectCase{"reference width beyond float range",
                    R"(, "referenceResolution": [1e300, 720])", "referenceResolution must be"},
        ProjectCase{"collision pairs as a number", R"(, "ignoreCollisions": 3)",
                    "ignoreCollisions must be a list of pairs"},
        ProjectCase{"a moon's gravity", R"(, "gravity": [0, -1.6])", ""},
        ProjectCase{"gravity beyond float range", R"(, "gravity": [0, -1e39])",
                    "gravity must be [x, y] in metres per second squared, each from -1000 to "
                    "1000, not [0,-1e+39]"},
        ProjectCase{"gravity of one number", R"(, "gravity": [0])", "gravity must be"},
        ProjectCase{"gravity as text", R"(, "gravity": "down")", "gravity must be"},
        ProjectCase{"reference height beyond float range",
                    R"(, "referenceResolution": [1280, 1e39])", "referenceResolution must be"}),
    gbtest::CaseName());

TEST(ProjectFile, TheContentCheckListsAnEmptyBuildListAndARefusedGravityIsNotUsed) {
  gb::testing::TempFolder dir;
  dir.Write("project.json", R"({"version": 1, "buildList": [], "gravity": [0, -1e39]})");
  gb::Content content(dir.string());
  std::vector<gb::LoadError> errors;
  EXPECT_FALSE(content.LoadProject(errors));
  // The refused pull must not leak into the project; the default is kept instead, and the
  // comparison is exact.
  EXPECT_EQ(content.project().gravity.y, -9.81f);
  std::vector<std::string> messages;
  for (const gb::LoadError& e : gb::CheckContent(dir.string()))
    messages.push_back(e.ToString());
  // The content check reads the folder on its own and lists problems in a fixed order, the gravity
  // error first and the empty build list second. It goes on after the first problem, so both show
  // up in one run.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[0].find("gravity must be"), std::string::npos) << messages[0];
  EXPECT_NE(messages[1].find("buildList: is empty"), std::string::npos) << messages[1];
}

}  // namespace
