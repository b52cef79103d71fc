/*
 * Turns the command line into an Options value, or into an exit code and a message to print. Each
 * switch is bound to a variable and, where its text has limits, to a validator that runs during
 * the parse, so a bad value ends as a parse error. Screenshots, field sets and the screen size
 * arrive as plain text and are converted only after the whole line has parsed. Rules between
 * switches are not checked here: the headless run itself refuses to start without an end
 * condition.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "bot/bot_settings.h"

namespace gb {

namespace {
// A validator returns an empty string to accept and a message to refuse. This one looks only at
// the first character, so "-5" and even "-0" are refused, while "abc" passes here and fails when
// CLI11 converts it to a number.
const CLI::Validator kNotNegative(
    [](std::string& v) {
      return !v.empty() && v[0] != '-' ? std::string() : "must be 0 or more, got " + v;
    },
    "N>=0");

// Range checks let NaN through (every comparison with it is false): a number must be finite
// before its range means anything.
const CLI::Validator kFinite(
    [](std::string& v) {
      // An end still at the start means no number was read. Trailing text as in "5x" is not caught
      // here; that is left to the check joined to this one and to the conversion.
      char* end = nullptr;
      const double number = std::strtod(v.c_str(), &end);
      return end != v.c_str() && std::isfinite(number) ? std::string()
                                                       : "must be a finite number, got " + v;
    },
    "FINITE");
}  // namespace

std::optional<Screenshot> ParseScreenshot(const std::string& text, std::string& error) {
  // The first colon splits, so the file name may hold more of them: "2.5:C:/a.png" gives time 2.5
  // and file "C:/a.png".
  const size_t colon = text.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) {
    error = "expected T:FILE.png, got '" + text + "'";
    return std::nullopt;
  }
  Screenshot shot;
  const std::string t = text.substr(0, colon);
  char* end = nullptr;
  shot.time = std::strtod(t.c_str(), &end);
  // The whole time text must be used up, so "2s" is refused. Writing !(time >= 0) rather than time
  // < 0 also catches NaN, and the upper limit catches infinity.
  if (end != t.c_str() + t.size() || !(shot.time >= 0) || shot.time > 1e7) {
    error = "the time '" + t + "' must be a number of seconds, 0 or more";
    return std::nullopt;
  }
  shot.file = text.substr(colon + 1);
  // Five characters is the least that leaves a name before the ending, so ".png" alone is refused.
  // The comparison is case-sensitive: "a.PNG" fails.
  if (shot.file.size() < 5 || shot.file.substr(shot.file.size() - 4) != ".png") {
    error = "the file '" + shot.file + "' must end in .png";
    return std::nullopt;
  }
  return shot;
}

// The switches hold references to the locals below, which are filled only by app.parse. A switch
// that is not given leaves its default or an empty optional, and that is how later code tells "not
// asked for" from a real value.
ParseResult ParseOptions(int argc, const char* const* argv) {
  Options o;
  CLI::App app{"Gatebreaker: run, jump and shoot through eighteen areas, opening four gates each."};
  app.set_version_flag("--version", std::string(kVersionLine));
  app.add_flag("--headless", o.headless, "Run without a window or sound, with a fixed frame time");
  app.add_flag("--check-content", o.checkContent,
               "Load every scene and template, list every error, exit non-zero if there is one");
  app.add_flag("--check-layout", o.checkLayout,
               "Open every window of every scene at 4:3, 16:9 and 21:9 in every language (or "
               "--scene, --language), list every layout fault, exit non-zero if there is one");
  app.add_option("--layout-shots", o.layoutShots,
                 "With --check-layout: save a PNG of every state checked into this folder");
  app.add_option("--scene", o.scene, "Start in this scene instead of build index 0");
  app.add_option("--content", o.contentDir, "Read the game's content from this folder")
      ->check(CLI::ExistingDirectory);
  // An empty folder name would quietly mean the player's real data folder.
  app.add_option("--data-dir", o.dataDir, "Keep saves and settings in this folder")
      ->check(CLI::Validator(
          [](std::string& v) { return v.empty() ? "the data folder's name is empty" : ""; },
          "DIR"));
  // Zero is accepted and ends a headless run before its first frame, whereas --seconds must be
  // above zero.
  app.add_option("--frames", o.frames, "Headless: run this many frames")->check(kNotNegative);
  app.add_option("--seconds", o.seconds, "Headless: run this many seconds of game time")
      ->check(kFinite & CLI::PositiveNumber);
  app.add_option("--until-scene", o.untilScene, "Headless: run until this scene has loaded");
  // The lower limit also keeps the headless run's frame cap in bounds: it divides 3600 by this
  // value, which gives about 36 million frames at 0.0001.
  app.add_option("--dt", o.dt, "Headless: seconds of real time per frame (default 1/60)")
      ->check(kFinite & CLI::Range(0.0001, 1.0));
  app.add_option("--turbo", o.turbo,
                 "Window: N frames of 1/60 s of game time each shown frame (bots in a browser)")
      ->check(CLI::Range(1, 1000));
  app.add_option("--seed", o.seed, "Seed of the random source, for repeatable runs");
  app.add_option("--log", o.logFile, "Write every log line with its level to this file");
  app.add_option("--dump", o.dumpFile,
                 "Headless: write every object and its fields as JSON at the end");
  app.add_option("--record", o.recordFile,
                 "Write the input of this run to FILE as an input script");
  app.add_option("--replay", o.replayFile, "Feed the input from an input script FILE")
      ->check(CLI::ExistingFile);
  app.add_flag("--mute", o.mute, "No sound");
  app.add_option("--language", o.language,
                 "Show the texts in this language (\"en\", \"es\": a table of content/text)");
  app.add_flag("--autoplay", o.autoplay, "The autoplay bot plays, through the virtual input");
  app.add_option("--autoplay-skill", o.autoplaySkill,
                 "The bot plays as an \"expert\" (the default) or as a \"casual\" player: "
                 "slower reactions, some shots wide, late dodges")
      ->check(CLI::Validator(
          [](std::string& v) {
            // The skill is applied to throwaway settings just to learn whether the name is
            // accepted; the option keeps only the name.
            gb::BotSettings probe;
            return gb::ApplySkill(v, probe)
                       ? std::string()
                       : "expected one of " + std::string(gb::kSkillNames) + ", got '" + v + "'";
          },
          "SKILL"));
  app.add_option("--autoplay-adverts", o.autoplayAdverts,
                 "With --autoplay: watch or decline the adverts offered (default: the setting)")
      ->check(CLI::IsMember({"watch", "decline"}));
  // Kept as text because CLI11 cannot convert to a Screenshot by itself. The validator parses each
  // entry once for its error message and drops the result.
  std::vector<std::string> shots;
  app.add_option("--screenshot", shots,
                 "Headless: save the frame at game time T as FILE.png (T:FILE.png; repeatable)")
      ->check(CLI::Validator(
          [](std::string& v) {
            std::string error;
            return ParseScreenshot(v, error) ? std::string() : error;
          },
          "T:FILE.png"));

  std::string screen;
  app.add_option(
         "--screen", screen,
         "The screen: W x H pixels for headless screenshots, the window's size (default 1280x720)")
      ->check(CLI::Validator(
          [](std::string& v) {
            // Exactly three items must be read: "1280x720" gives 3, "1280" gives 1, and
            // "1280x720p" gives 4 because the last %c picks up the trailing character.
            int w = 0, h = 0;
            char x = 0, extra = 0;
            return std::sscanf(v.c_str(), "%d%c%d%c", &w, &x, &h, &extra) == 3 && x == 'x' &&
                           w >= 16 && h >= 16 && w <= 8192 && h <= 8192
                       ? std::string()
                       : "expected WxH, each 16 to 8192 pixels, got '" + v + "'";
          },
          "WxH"));
  app.add_option("--trace", o.traceFile,
                 "Write one JSON object a line for each notable game event to FILE");
  std::vector<std::string> sets;
  app.add_option("--set", sets,
                 "After a scene loads, set a component's field: PATH:Component.field=VALUE "
                 "(repeatable)")
      ->check(CLI::Validator(
          [](std::string& v) {
            std::string error;
            return ParseFieldSet(v, error) ? std::string() : error;
          },
          "PATH:Component.field=VALUE"));

  ParseResult result;
  // Help and version requests derive from ParseError in CLI11, so their handlers must stand before
  // the general one. Both leave the exit code at 0 and the options empty, so a caller has to test
  // the options, not the code.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    result.message = app.help();
    return result;
  } catch (const CLI::CallForVersion&) {
    result.message = std::string(kVersionLine) + "\n";
    return result;
  } catch (const CLI::ParseError& e) {
    result.exitCode = 2;
    result.message =
        std::string("gatebreaker: ") + e.what() + "\nRun with --help for the options.\n";
    return result;
  }
  // Without --screen the text is empty and the 1280x720 defaults stay. Otherwise the validator has
  // already matched the form, so the result of this read is not tested.
  if (!screen.empty())
    std::sscanf(screen.c_str(), "%dx%d", &o.screenWidth, &o.screenHeight);
  for (const std::string& text : shots) {
    std::string error;
    // The dereference relies on the validator having accepted this same text with the same
    // function. If that check is dropped from the switch, this needs a test of its own.
    o.screenshots.push_back(*ParseScreenshot(text, error));
  }
  for (const std::string& text : sets) {
    std::string error;
    o.sets.push_back(*ParseFieldSet(text, error));
  }
  result.options = o;
  return result;
}

}  // namespace gb
