#pragma once
// The command line of `gatebreaker`.
#include <optional>
#include <string>
#include <vector>

namespace gb {

struct Options {
  bool headless = false;
  bool checkContent = false;
  std::string scene;       // empty: build index 0
  std::string contentDir;  // empty: the content of this build
  std::string dataDir;     // empty: the platform's data directory
  std::optional<long> frames;
  std::optional<double> seconds;
  std::string untilScene;
  float dt = 1.0f / 60.0f;
  std::optional<unsigned long long> seed;
  std::string logFile;
  std::string dumpFile;
};

/// What parsing the command line gave: options to run with, or an exit code and what to print.
struct ParseResult {
  std::optional<Options> options;
  int exitCode = 0;
  std::string message;  // --help text, or the error naming the bad option
};

ParseResult ParseOptions(int argc, const char* const* argv);

}  // namespace gb
