// The content formatter's layout: what goes on one line, what keeps its comments, what it refuses.
#include "format/json_layout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

using gbformat::Layout;

// Lays out text that must be accepted. The message is read only when the check fails, which is
// when an error exists.
std::string Laid(const std::string& json) {
  const gbformat::LayoutResult r = Layout(json);
  EXPECT_FALSE(r.error) << *r.error;
  return r.text;
}

struct LayoutCase {
  const char* name;
  const char* in;
  const char* out;
};

class ContentLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ContentLayouts, AreTheHouseLayout) {
  EXPECT_EQ(Laid(GetParam().in), GetParam().out);
}

// Numbers and strings must be copied as text: 1.50 would lose its zero if it were parsed and
// printed again. A comment inside a container keeps it open, since anything folded behind a line
// comment would become part of it.
INSTANTIATE_TEST_SUITE_P(
    Table, ContentLayouts,
    ::testing::Values(
        LayoutCase{
            "ShortArraysAndSmallObjectsGoOnOneLine",
            "{\"version\":1,\"position\":[\n4,\n3.2,\n0],\"o\":{ \"a\" : true }}",
            "{\n  \"version\": 1,\n  \"position\": [4, 3.2, 0],\n  \"o\": {\"a\": true}\n}\n"},
        LayoutCase{"NumbersAndStringsStayAsWritten",
                   "{\"x\": 1.50, \"s\": \"a\\\"  b\", \"e\": 1e-5}",
                   "{\n  \"x\": 1.50,\n  \"s\": \"a\\\"  b\",\n  \"e\": 1e-5\n}\n"},
        LayoutCase{"EmptyContainersAreShort", "{\"a\": [ ], \"b\": {\n}}",
                   "{\n  \"a\": [],\n  \"b\": {}\n}\n"},
        LayoutCase{
            "CommentsStayBeforeTheirValueAndAfterItOnItsLine",
            "// head\n{\n// about a\n\"a\": [1,\n2], // two\n\"b\": 3\n// the end\n}\n",
            "// head\n{\n  // about a\n  \"a\": [1, 2], // two\n  \"b\": 3\n  // the end\n}\n"},
        LayoutCase{"AContainerHoldingACommentIsNotFolded", "{\"a\": [1, // one\n2]}",
                   "{\n  \"a\": [\n    1, // one\n    2\n  ]\n}\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContentLayout, BreaksWhatDoesNotFitInOneHundredColumnsOneLevelAtATime) {
  std::string longText(80, 'x');
  const std::string out =
      Laid("{\"list\": [{\"text\": \"" + longText + "\"}, {\"n\": 1}], \"tail\": [1, 2]}");
  // On one line the list would reach column 103 with its first element alone, so it is opened.
  // That element then takes 4 + 10 + 80 + 2 + 1 = 97 columns and stays folded, as does the short
  // tail.
  EXPECT_EQ(out, "{\n  \"list\": [\n    {\"text\": \"" + longText +
                     "\"},\n    {\"n\": 1}\n  ],\n  \"tail\": [1, 2]\n}\n");
  // The output is laid out again and checked line by line; longText is reused as the line buffer
  // because its old value is no longer needed.
  for (std::istringstream lines(Laid(out)); std::getline(lines, longText);)
    EXPECT_LE(longText.size(), 100u) << longText;
}

TEST(ContentLayout, FillsLinesWithTheNumbersOrPointsOfALongArray) {
  std::string points;
  for (int i = 0; i < 12; ++i)
    points += (i ? ", " : "") + std::string("[0.125, ") + std::to_string(i) + "]";
  // Eight points take 4 + 8 * 10 + 7 * 2 + 1 = 99 columns with the indent and the last comma, so
  // the ninth starts a new line.
  EXPECT_EQ(
      Laid("{\"points\": [" + points + "]}"),
      "{\n  \"points\": [\n"
      "    [0.125, 0], [0.125, 1], [0.125, 2], [0.125, 3], [0.125, 4], [0.125, 5], [0.125, 6], "
      "[0.125, 7],\n"
      "    [0.125, 8], [0.125, 9], [0.125, 10], [0.125, 11]\n"
      "  ]\n}\n");
}

// Two of these rows would fit side by side, but strings are not packed as numbers are: such lists
// are tables whose columns should line up.
TEST(ContentLayout, KeepsEachStringOfALongListOnItsOwnLine) {
  const std::string row = "\"platform                20     3.0   4\"";
  std::string rows = row;
  for (int i = 0; i < 3; ++i)
    rows += ", " + row;
  EXPECT_EQ(Laid("{\"layout\": [" + rows + "]}"), "{\n  \"layout\": [\n    " + row + ",\n    " +
                                                      row + ",\n    " + row + ",\n    " + row +
                                                      "\n  ]\n}\n");
}

// The formatter must accept its own output unchanged, or files would differ after each run.
TEST(ContentLayout, IsTheSameLaidOutTwice) {
  const std::string once = Laid("{\"a\": [[1, 2], {\"b\": [3]}], // c\n \"d\": \"e\"}");
  EXPECT_EQ(Laid(once), once);
}

// The inputs cover a trailing comma, a missing colon, a missing comma, a wrong closing bracket, an
// open string, a second root value and an open comment.
TEST(ContentLayout, NamesTheLineOfWhatIsWrong) {
  for (const char* bad : {"{\"a\": 1,\n}", "{\"a\" 1}", "[1 2]", "{\"a\": [1}", "{\"a\": \"x",
                          "{} {}", "{\"a\": 1 /* open"}) {
    const gbformat::LayoutResult r = Layout(bad);
    // An assertion, because the next check reads the error.
    ASSERT_TRUE(r.error) << bad;
    EXPECT_EQ(r.error->rfind("line ", 0), 0u) << *r.error;
    // A refusal returns no partial text that a caller could write over the file.
    EXPECT_TRUE(r.text.empty());
  }
}

// Laying out changes whitespace only: every content file means the same before and after.
TEST(ContentLayout, ChangesNoValueOfTheShippedContent) {
  int files = 0;
  for (const auto& dir : {std::string(GB_CONTENT_DIR), std::string(GB_TEST_DATA)})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
      if (entry.path().extension() != ".json")
        continue;
      // Binary mode hands the formatter the bytes as they are on disk, line endings included.
      std::ifstream file(entry.path(), std::ios::binary);
      std::stringstream text;
      text << file.rdbuf();
      // The arguments ask for no callback, no exceptions and comments allowed, so bad JSON comes
      // back as a discarded value.
      const auto before = nlohmann::json::parse(text.str(), nullptr, false, true);
      if (before.is_discarded())
        continue;  // broken on purpose (the broken-content tests)
      const gbformat::LayoutResult r = Layout(text.str());
      ASSERT_FALSE(r.error) << entry.path() << ": " << *r.error;
      // Comparing parsed values ignores whitespace and comments, which leaves the content itself.
      EXPECT_EQ(nlohmann::json::parse(r.text, nullptr, false, true), before) << entry.path();
      ++files;
    }
  // Guards against passing without having read anything, for example with a wrong directory.
  EXPECT_GT(files, 20);
}

}  // namespace
