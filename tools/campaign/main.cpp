// gatebreaker-campaign: the autoplay bot plays headless from a new game (or the save in
// --data-dir) through the areas in order, one line per match and a summary. Exit code 0 when
// the ending is reached (or the --until area cleared), 1 when an area was never cleared within
// --attempts matches, 2 on a bad option.
#include <unistd.h>
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>

#include "app/services.h"
#include "bot/autoplay.h"
#include "bot/campaign.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/trace.h"
#include "platform/data_dir.h"
#include "progress/save_system.h"

namespace {

// The initial values are the defaults of the run: CLI11 writes a field only when its option is
// given. An empty string therefore means the option was left out, and Run and main test for that.
struct Args {
  std::string dataDir;
  std::string contentDir;
  std::string logFile;
  std::string traceFile;
  std::string adverts = "decline";
  std::string skill = "expert";
  // --until and --attempts write straight into this. The time limit does not: it is kept in hours
  // below, and Run turns it into maxSeconds.
  gb::CampaignOptions campaign;
  double hours = 6;
  unsigned seed = 1;
  float dt = 1.0f / 60;
};

// Plays one whole campaign with its save in `dataDir`. Content that fails to load ends the run
// with 1 before any match; otherwise the result is PlayCampaign's code. The folder is neither
// created nor removed here, which is main's part.
int Run(const Args& a, const std::filesystem::path& dataDir) {
  gb::SetDataDirectory(dataDir);
  // Seeded before the content, the services and the bot are built, so a random draw made while
  // building them also follows from --seed.
  gb::Random::Seed(a.seed);
  gb::Content content(a.contentDir.empty() ? gb::Content::DefaultDir() : a.contentDir);
  std::vector<gb::LoadError> errors;
  if (!content.LoadProject(errors)) {
    for (const gb::LoadError& e : errors)
      std::cerr << "error: " << e.ToString() << "\n";
    return 1;
  }
  gb::GameServices game(content, /*silent=*/true);
  std::vector<gb::LoadError> botErrors;
  // The content's "autoplay" section gives the base settings. The command line's choices are
  // applied after it, so they have the last word.
  gb::BotSettings settings = gb::ReadBotSettings(game.settings.Section("autoplay"),
                                                 game.settings.FileOf("autoplay"), botErrors);
  gb::ParseAdvertChoice(a.adverts, settings.watchAdverts);
  gb::ApplySkill(a.skill, settings);
  gb::Autoplay bot(settings);
  gb::CampaignOptions options = a.campaign;
  // The default of 6 hours becomes 21600 seconds, which at the default 1/60 s a frame is 1,296,000
  // frames of game time.
  options.maxSeconds = a.hours * 3600;
  gb::Campaign campaign(options, &std::cout);
  // A scene that loads but leaves errors is refused too, so no match is played on a half-built
  // scene.
  if (!game.LoadFirstScene(content.project().buildList.front(), errors) || !errors.empty()) {
    for (const gb::LoadError& e : errors)
      std::cerr << "error: " << e.ToString() << "\n";
    return 1;
  }
  const int code = gb::PlayCampaign(game.world, bot, campaign, a.dt);
  std::cout << campaign.Summary() << "\n" << campaign.EconomySummary() << std::endl;
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"The autoplay bot plays the campaign headless, one line per match"};
  Args a;
  app.add_option("--data-dir", a.dataDir,
                 "Keep the save here and go on from the one it holds (default: a new game in a "
                 "folder of its own, removed afterwards)");
  app.add_option("--content", a.contentDir, "Read the game's content from this folder");
  app.add_option("--until", a.campaign.stopAfter, "Stop once this area (\"Z01A03\") is cleared");
  app.add_option("--attempts", a.campaign.attempts, "Matches an area may take before the run fails")
      ->check(CLI::PositiveNumber);
  app.add_option("--hours", a.hours, "Game time the whole run may take")
      ->check(CLI::PositiveNumber);
  app.add_option("--skill", a.skill, "The bot's skill profile: expert or casual")
      ->check(CLI::IsMember({"expert", "casual"}));
  app.add_option("--adverts", a.adverts, "\"watch\" or \"decline\" the adverts offered")
      ->check(CLI::IsMember({"watch", "decline"}));
  app.add_option("--seed", a.seed, "Seed of the random source");
  app.add_option("--dt", a.dt, "Game time a frame, in seconds (default 1/60)")
      ->check(CLI::Range(0.001f, 0.1f));
  app.add_option("--log", a.logFile, "Write every log line to this file");
  app.add_option("--trace", a.traceFile, "Write the notable game events to this file");
  CLI11_PARSE(app, argc, argv);

  // Keeps log lines off the terminal, where they would mix with the line per match; --log still
  // sends them to a file.
  gb::Log::SetConsole(false);
  if (!a.logFile.empty() && !gb::Log::SetFile(a.logFile)) {
    std::cerr << "gatebreaker-campaign: --log: cannot write to " << a.logFile << "\n";
    return 2;
  }
  if (!a.traceFile.empty() && !gb::Trace::SetFile(a.traceFile)) {
    std::cerr << "gatebreaker-campaign: --trace: cannot write to " << a.traceFile << "\n";
    return 2;
  }
  // A folder named by the user is played in directly and left in place, so a later run can go on
  // from its save.
  if (!a.dataDir.empty())
    return Run(a, a.dataDir);
  // The process id keeps runs that go on at the same time in separate folders.
  const std::filesystem::path fresh =
      std::filesystem::temp_directory_path() / ("gatebreaker-campaign-" + std::to_string(getpid()));
  // Process ids are reused, so a folder of this name may be left from an earlier run. Its save
  // would make this run go on from there instead of starting a new game.
  std::filesystem::remove_all(fresh);
  std::filesystem::create_directories(fresh);
  // The code is held rather than returned at once, so the folder is also removed after a run that
  // failed.
  const int code = Run(a, fresh);
  std::filesystem::remove_all(fresh);
  return code;
}
