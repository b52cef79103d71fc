#include "app/app.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/check_layout.h"
#include "app/headless.h"
#include "app/options.h"
#include "app/window.h"
#ifdef __EMSCRIPTEN__
#include "app/web/browser.h"
#endif
#include "engine/content/content_check.h"
#include "engine/input/bindings.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/trace.h"
#include "platform/adverts.h"
#include "platform/content_unpack.h"
#include "platform/data_dir.h"
#include "platform/settings.h"
#include "progress/save_system.h"

namespace gb {
namespace {

// The settings defaults of the content, read as the game's services read them.
void CheckSettingsFile(const std::string& dir, std::vector<LoadError>& errors) {
  const std::filesystem::path file = std::filesystem::path(dir) / "settings.json";
  std::error_code code;
  if (!std::filesystem::exists(file, code))
    return;
  Settings settings;
  if (!settings.Merge(file, true, errors))
    return;
  ReadInputBindings(settings.Section("input"), file.string(), errors);
  ReadAdvertSettings(settings.Section("adverts"), file.string(), errors);
}

int CheckContentCommand(const std::string& dir) {
  std::vector<LoadError> errors = CheckContent(dir);
  CheckSettingsFile(dir, errors);
  for (const LoadError& e : errors)
    std::cerr << "error: " << e.ToString() << "\n";
  if (errors.empty()) {
    std::cout << "content check: " << dir << " loads without errors\n";
    return 0;
  }
  std::cerr << "content check: " << errors.size() << " error(s) in " << dir << "\n";
  return 1;
}

// Files written at the end of a run are checked at its start: an hour's run should not end in
// "cannot write". The folder must be there and writable, and the file, when there, a file.
std::string CannotWrite(const std::string& file) {
  const std::filesystem::path path(file);
  const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
  std::error_code code;
  if (!std::filesystem::is_directory(folder, code))
    return "cannot write " + file + ": there is no folder " + folder.string();
  if (std::filesystem::is_directory(path, code))
    return "cannot write " + file + ": it is a folder";
  if (::access(folder.c_str(), W_OK) != 0 ||
      (std::filesystem::exists(path, code) && ::access(path.c_str(), W_OK) != 0))
    return "cannot write " + file + ": " + std::strerror(errno);
  return {};
}

// The first output option whose file cannot be written, as the message to print, or "".
std::string UnwritableOutput(const Options& o) {
  if (!o.dumpFile.empty())
    if (std::string error = CannotWrite(o.dumpFile); !error.empty())
      return "--dump: " + error;
  for (const Screenshot& shot : o.screenshots)
    if (std::string error = CannotWrite(shot.file); !error.empty())
      return "--screenshot: " + error;
  return {};
}

// --content, else $GATEBREAKER_CONTENT (a packager's or a test's own tree), else the content
// found beside the program (on a phone: the APK's). The message for a variable that names no
// folder, or "".
std::string ChooseContentDir(Options& o) {
  if (!o.contentDir.empty())
    return {};
#ifdef __ANDROID__
  // A phone's content is the APK's, unpacked once per build into the app's own folder.
  const std::filesystem::path unpacked = DataDirectory() / "content";
  std::string error;
  if (!UnpackContent("content", unpacked, error))
    return "cannot unpack the content: " + error;
  o.contentDir = unpacked.string();
  return {};
#endif
  const char* env = std::getenv("GATEBREAKER_CONTENT");
  if (env == nullptr || env[0] == '\0') {
    o.contentDir = Content::DefaultDir();
    return {};
  }
  std::error_code code;
  if (!std::filesystem::is_directory(env, code))
    return std::string("GATEBREAKER_CONTENT: there is no folder ") + env;
  o.contentDir = env;
  return {};
}

}  // namespace

int RunApp(int argc, const char* const* argv) {
  ParseResult parsed = ParseOptions(argc, argv);
  if (!parsed.options) {
    (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message;
    return parsed.exitCode;
  }
  Options& o = *parsed.options;
  if (const std::string error = ChooseContentDir(o); !error.empty()) {
    std::cerr << "gatebreaker: " << error << "\n";
    return 2;
  }
  if (!o.logFile.empty() && !Log::SetFile(o.logFile)) {
    std::cerr << "gatebreaker: --log: cannot write to " << o.logFile << "\n";
    return 2;
  }
  if (!o.traceFile.empty() && !Trace::SetFile(o.traceFile)) {
    std::cerr << "gatebreaker: --trace: cannot write to " << o.traceFile << "\n";
    return 2;
  }
  if (o.checkContent)
    return CheckContentCommand(o.contentDir);
  if (o.checkLayout)
    return CheckLayoutCommand(o);
  if (const std::string error = UnwritableOutput(o); !error.empty()) {
    std::cerr << "gatebreaker: " << error << "\n";
    return 2;
  }
  if (!o.dataDir.empty())
    SetDataDirectory(o.dataDir);
  if (o.seed)
    Random::Seed(*o.seed);
  // A save killed at the rename leaves its temporary file; nothing else would ever remove it.
  SaveSystem::RemoveStaleTemporaries();
#ifdef __EMSCRIPTEN__
  // A page has its canvas and no fallback: the page's frames drive the game from here on.
  if (!o.headless)
    return RunBrowser(o);
#endif
  if (!o.headless) {
    const int code = RunWindow(o);
    if (code != kNoDisplay)
      return code;
    // No display: play a short headless demo rather than fail.
    std::cout << "gatebreaker: no display; running a 10 s headless demo instead\n";
    o.headless = true;
    if (!o.frames && !o.seconds)
      o.seconds = 10;
  }
  return RunHeadless(o);
}

}  // namespace gb
