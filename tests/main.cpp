#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/log.h"
#include "progress/game_values_guard.h"

namespace {

// Every test runs as a new run of the game and leaves the game-wide values as it found them.
class GameValuesPerTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    m_guard = std::make_unique<gbtest::GameValuesGuard>();
  }
  void OnTestEnd(const ::testing::TestInfo&) override { m_guard.reset(); }
  std::unique_ptr<gbtest::GameValuesGuard> m_guard;
};

}  // namespace

// Log lines stay out of the test output unless GB_TEST_LOG is set; captures still see them.
// Saves go to a data folder of the test run's own, never the player's. The texts are English
// whatever the machine's language.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new GameValuesPerTest);
  if (!std::getenv("GB_TEST_LOG"))
    gb::Log::SetConsole(false);
  const auto data =
      std::filesystem::temp_directory_path() / ("gb_tests_data_" + std::to_string(::getpid()));
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  setenv("LANGUAGE", "en", 1);
  const int result = RUN_ALL_TESTS();
  std::filesystem::remove_all(data);
  return result;
}
