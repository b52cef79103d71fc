/*
 * Turns the replay, record and autoplay options into input sources tied to one World. Opening
 * tries them in that order and stops at the first file that fails, so a bot is made only once the
 * named files have opened. The pump then feeds script events ahead of the bot's input.
 */
#include "app/run_input.h"

#include "engine/log.h"

namespace gb {

bool RunInput::Open(const Options& o, const Settings& settings, World& world, std::string& error) {
  if (!o.replayFile.empty()) {
    std::vector<LoadError> errors;
    if (!m_replay.Load(o.replayFile, errors)) {
      error = "--replay: cannot read " + o.replayFile;
      for (const LoadError& e : errors)
        error += "\n" + e.ToString();
      return false;
    }
    for (const LoadError& e : errors)
      Log::Error(e.ToString());
    // Set only after a successful load, so Pump leaves the script source alone in a run without a
    // replay.
    m_replaying = true;
  }
  if (!o.recordFile.empty()) {
    m_recorder = std::make_unique<InputRecorder>(world, o.recordFile);
    if (!m_recorder->ok()) {
      error = "--record: cannot write to " + o.recordFile;
      return false;
    }
  }
  if (o.autoplay) {
    std::vector<LoadError> errors;
    BotSettings bot =
        ReadBotSettings(settings.Section("autoplay"), settings.FileOf("autoplay"), errors);
    for (const LoadError& e : errors)
      Log::Error(e.ToString());
    // Command-line choices go over the values read from the settings; an empty option leaves those
    // as read.
    if (!o.autoplayAdverts.empty())
      ParseAdvertChoice(o.autoplayAdverts, bot.watchAdverts);
    if (!o.autoplaySkill.empty())
      ApplySkill(o.autoplaySkill, bot);
    m_bot = std::make_unique<Autoplay>(bot);
    Log::Info(std::string("Autoplay is on; it ") + (bot.watchAdverts ? "watches" : "declines") +
              " adverts");
  }
  return true;
}

void RunInput::Pump(World& world) {
  if (m_replaying)
    m_replay.Pump(world);
  if (m_bot)
    m_bot->Pump(world);
}

}  // namespace gb
