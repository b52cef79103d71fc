#include <gtest/gtest.h>
#include <unistd.h>

#include <fcntl.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/log.h"

namespace {

// The file's text without the level colours a terminal gets.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return std::regex_replace(text.str(), std::regex("\033\\[[0-9;]*m"), "");
}

// Information lines wait in a block for the console; a warning or an error takes them out at
// once, in order, so nothing said before a fault is missing when the fault shows.
TEST(Log, TheConsoleWritesInformationInBlocksAndAWarningAtOnce) {
  const std::string path = ::testing::TempDir() + "/log_console.txt";
  std::fflush(stderr);
  const int saved = ::dup(STDERR_FILENO);
  const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(file, 0);
  ::dup2(file, STDERR_FILENO);
  gb::Log::SetConsole(true);
  gb::Log::Info("first");
  gb::Log::Info("second");
  const std::string waiting = ReadAll(path);
  gb::Log::Warning("third");
  const std::string written = ReadAll(path);
  gb::Log::SetConsole(std::getenv("GB_TEST_LOG") != nullptr);
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  ::close(file);
  EXPECT_EQ(waiting, "");
  EXPECT_EQ(written, "[info] first\n[info] second\n[warning] third\n");
}

}  // namespace
