#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/log.h"

// Log lines stay out of the test output unless GB_TEST_LOG is set; captures still see them.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!std::getenv("GB_TEST_LOG"))
    gb::Log::SetConsole(false);
  return RUN_ALL_TESTS();
}
