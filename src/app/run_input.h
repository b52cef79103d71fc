#pragma once
// What --replay and --record add to a run: an input script fed before every frame, and a
// recorder of the run's input. Shared by the window and the headless runner.
#include <memory>
#include <string>

#include "app/options.h"
#include "bot/autoplay.h"
#include "engine/input.h"
#include "platform/settings.h"

namespace gb {

class RunInput {
 public:
  /// Opens the files the options name; false with a message naming the option on failure.
  /// Bad lines of a script are logged and left out.
  /// With --autoplay the bot plays, with the "autoplay" section of `settings`.
  bool Open(const Options& options, const Settings& settings, World& world, std::string& error);
  /// Feeds the script's events that are due and the bot's input; call before every frame.
  void Pump(World& world);

 private:
  bool m_replaying = false;
  ScriptSource m_replay;
  std::unique_ptr<InputRecorder> m_recorder;
  std::unique_ptr<Autoplay> m_bot;
};

}  // namespace gb
