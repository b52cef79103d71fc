#pragma once
// The command line of `gatebreaker`.
#include <optional>
#include <string>
#include <vector>

#include "app/field_set.h"

namespace gb {

/// What `--version` prints: the program's name and the project's version from the build.
inline constexpr const char* kVersionLine = "gatebreaker " GB_VERSION;

/// A screenshot to take: the frame at game time `time` saved as a PNG file.
struct Screenshot {
  double time = 0;
  std::string file;
};

struct Options {
  bool headless = false;
  bool checkContent = false;
  bool checkLayout = false;
  /// With checkLayout: the folder a PNG of every state checked goes to.
  std::string layoutShots;
  std::string scene;       // empty: build index 0
  std::string contentDir;  // empty: the content of this build
  std::string dataDir;     // empty: the platform's data directory
  std::optional<long> frames;
  std::optional<double> seconds;
  std::string untilScene;
  float dt = 1.0f / 60.0f;
  /// A window's shown frame runs this many frames of 1/60 s instead of one of real time.
  std::optional<int> turbo;
  std::optional<unsigned long long> seed;
  std::string logFile;
  std::string dumpFile;
  std::string recordFile;  // write the virtual input of this run as an input script
  std::string replayFile;  // feed the virtual input from an input script
  bool mute = false;
  std::string language;         // empty: the setting, else the system's
  bool autoplay = false;        // the bot plays
  std::string autoplayAdverts;  // "watch" or "decline"; empty: the setting
  std::string autoplaySkill;    // a skill profile of the bot; empty: the settings as they are
  std::vector<Screenshot> screenshots;
  /// The screen's size in pixels (a phone's shape): headless screenshots, and the window's size.
  int screenWidth = 1280;
  int screenHeight = 720;
  std::string traceFile;       // one JSON object a line per notable game event
  std::vector<FieldSet> sets;  // --set, applied after each scene load
};

/// Reads "T:FILE.png" (T in seconds of game time, 0 or more); nullopt with `error` set.
std::optional<Screenshot> ParseScreenshot(const std::string& text, std::string& error);

/// What parsing the command line gave: options to run with, or an exit code and what to print.
struct ParseResult {
  std::optional<Options> options;
  int exitCode = 0;
  std::string message;  // --help text, or the error naming the bad option
};

ParseResult ParseOptions(int argc, const char* const* argv);

}  // namespace gb
