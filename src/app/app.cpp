#include "app/app.h"

#include <fstream>
#include <iostream>

#include "app/headless.h"
#include "app/options.h"
#include "app/window.h"
#include "engine/content/content_check.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/trace.h"
#include "platform/data_dir.h"

namespace gb {
namespace {

int CheckContentCommand(const std::string& dir) {
  const std::vector<LoadError> errors = CheckContent(dir);
  for (const LoadError& e : errors)
    std::cerr << "error: " << e.ToString() << "\n";
  if (errors.empty()) {
    std::cout << "content check: " << dir << " loads without errors\n";
    return 0;
  }
  std::cerr << "content check: " << errors.size() << " error(s) in " << dir << "\n";
  return 1;
}

}  // namespace

int RunApp(int argc, const char* const* argv) {
  ParseResult parsed = ParseOptions(argc, argv);
  if (!parsed.options) {
    (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message;
    return parsed.exitCode;
  }
  Options& o = *parsed.options;
  if (o.contentDir.empty())
    o.contentDir = Content::DefaultDir();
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
  if (!o.dataDir.empty())
    SetDataDirectory(o.dataDir);
  if (o.seed)
    Random::Seed(*o.seed);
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
