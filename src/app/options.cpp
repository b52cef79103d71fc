#include "app/options.h"

#include <CLI/CLI.hpp>

namespace gb {

namespace {
const CLI::Validator kNotNegative(
    [](std::string& v) {
      return !v.empty() && v[0] != '-' ? std::string() : "must be 0 or more, got " + v;
    },
    "N>=0");
}  // namespace

ParseResult ParseOptions(int argc, const char* const* argv) {
  Options o;
  CLI::App app{"Gatebreaker: run, jump and shoot through eighteen areas, opening four gates each."};
  app.set_version_flag("--version", "gatebreaker 0.1.0");
  app.add_flag("--headless", o.headless, "Run without a window or sound, with a fixed frame time");
  app.add_flag("--check-content", o.checkContent,
               "Load every scene and template, list every error, exit non-zero if there is one");
  app.add_option("--scene", o.scene, "Start in this scene instead of build index 0");
  app.add_option("--content", o.contentDir, "Read the game's content from this folder")
      ->check(CLI::ExistingDirectory);
  app.add_option("--data-dir", o.dataDir, "Keep saves and settings in this folder");
  app.add_option("--frames", o.frames, "Headless: run this many frames")->check(kNotNegative);
  app.add_option("--seconds", o.seconds, "Headless: run this many seconds of game time")
      ->check(CLI::PositiveNumber);
  app.add_option("--until-scene", o.untilScene, "Headless: run until this scene has loaded");
  app.add_option("--dt", o.dt, "Headless: seconds of real time per frame (default 1/60)")
      ->check(CLI::Range(0.0001, 1.0));
  app.add_option("--seed", o.seed, "Seed of the random source, for repeatable runs");
  app.add_option("--log", o.logFile, "Write every log line with its level to this file");
  app.add_option("--dump", o.dumpFile,
                 "Headless: write every object and its fields as JSON at the end");

  ParseResult result;
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    result.message = app.help();
    return result;
  } catch (const CLI::CallForVersion&) {
    result.message = "gatebreaker 0.1.0\n";
    return result;
  } catch (const CLI::ParseError& e) {
    result.exitCode = 2;
    result.message =
        std::string("gatebreaker: ") + e.what() + "\nRun with --help for the options.\n";
    return result;
  }
  result.options = o;
  return result;
}

}  // namespace gb
