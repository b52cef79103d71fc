/*
 * Checks that --version leaves no options to run with, exits with 0 and gives the program's name
 * and a version of three dotted numbers.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

TEST(Options, VersionPrintsTheProgramAndTheBuildsVersionAndRunsNothing) {
  const char* argv[] = {"gatebreaker", "--version"};
  const gb::ParseResult parsed = gb::ParseOptions(2, argv);
  EXPECT_FALSE(parsed.options.has_value());
  EXPECT_EQ(parsed.exitCode, 0);
  EXPECT_EQ(parsed.message, std::string("gatebreaker ") + GB_VERSION + "\n");
  EXPECT_TRUE(std::regex_match(GB_VERSION, std::regex(R"(\d+\.\d+\.\d+)"))) << GB_VERSION;
}

}  // namespace
