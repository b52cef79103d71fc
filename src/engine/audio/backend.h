#pragma once
// Where the mixer's sound goes: a sound device, or nowhere (headless runs and tests).
#include <string>

#include "engine/audio/mixer.h"

namespace gb {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// Starts pulling sound from the mixer; false with `error` set when there is no device.
  virtual bool Open(Mixer& mixer, std::string& error) = 0;
  /// The game's frame took `realSeconds` of real time. A device keeps its own time and
  /// ignores this; the null backend moves voices on by it.
  virtual void Advance(double realSeconds) = 0;
  virtual void SetPaused(bool paused) = 0;
  /// Name for logs: "SDL (pulseaudio)", "null".
  virtual std::string name() const = 0;
};

/// No sound; voices advance with the time the game reports, so playing states and clip
/// lengths behave as on a device, in step with the frame loop.
class NullAudioBackend : public AudioBackend {
 public:
  bool Open(Mixer& mixer, std::string& error) override;
  void Advance(double realSeconds) override;
  void SetPaused(bool) override {}
  std::string name() const override { return "null"; }

 private:
  Mixer* m_mixer = nullptr;
  double m_seconds = 0;    // reported so far
  long long m_frames = 0;  // samples moved on so far; kept whole so no time is lost
};

}  // namespace gb
