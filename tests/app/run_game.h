#pragma once
// The game's command line run inside the test process, as `gatebreaker args...` would run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/app.h"

inline int RunGame(std::vector<std::string> args) {
  args.insert(args.begin(), "gatebreaker");
  std::vector<const char*> argv;
  for (const auto& a : args)
    argv.push_back(a.c_str());
  return gb::RunApp(static_cast<int>(argv.size()), argv.data());
}

struct GameRun {
  int code;
  std::string err;
};

/// Runs quietly: what the run prints is kept, its errors returned.
inline GameRun RunGameCaptured(std::vector<std::string> args) {
  ::testing::internal::CaptureStderr();
  ::testing::internal::CaptureStdout();
  const int code = RunGame(std::move(args));
  (void)::testing::internal::GetCapturedStdout();
  return {code, ::testing::internal::GetCapturedStderr()};
}

/// A whole text file, such as a run's log; "" when it cannot be read.
inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
