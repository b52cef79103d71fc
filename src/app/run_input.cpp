#include "app/run_input.h"

#include "engine/log.h"

namespace gb {

bool RunInput::Open(const Options& o, World& world, std::string& error) {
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
    m_replaying = true;
  }
  if (!o.recordFile.empty()) {
    m_recorder = std::make_unique<InputRecorder>(world, o.recordFile);
    if (!m_recorder->ok()) {
      error = "--record: cannot write to " + o.recordFile;
      return false;
    }
  }
  return true;
}

void RunInput::Pump(World& world) {
  if (m_replaying)
    m_replay.Pump(world);
}

}  // namespace gb
