#pragma once
// The sound service: the mixer, the backend that plays it, and the once-a-frame step that
// hands sources' volumes to the mixer and moves the null backend on by real time. Sound does
// not stop at time scale 0 (a pause lowers the music instead); SetPaused silences everything.
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/backend.h"
#include "engine/audio/mixer.h"
#include "engine/system.h"

namespace gb {

class AudioSource;

class AudioSystem : public System {
 public:
  /// Opens the backend; when it fails, warns once and runs silently on the null backend.
  /// Adds itself to the world as a system and as its AudioSystem service.
  AudioSystem(World& world, std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  Mixer& mixer() { return m_mixer; }
  const AudioBackend& backend() const { return *m_backend; }

  /// Silences all sound and holds every voice where it is (the window lost focus).
  void SetPaused(bool paused);
  bool paused() const { return m_mixer.paused(); }

  /// The end of the frame: after every Update and LateUpdate of the frame has set volumes.
  void EndFrame(World& world) override;

 private:
  friend class AudioSource;
  void Track(AudioSource& source);
  void Untrack(AudioSource& source);

  World& m_world;
  Mixer m_mixer;
  std::unique_ptr<AudioBackend> m_backend;
  std::vector<AudioSource*> m_sources;  // sources with a voice, in the order they started one
};

/// The program's sound: the SDL device, or the null backend when `silent` (headless runs) or
/// when there is no device. Keep it alive as long as the world.
std::unique_ptr<AudioSystem> InstallAudio(World& world, bool silent);

/// Makes every later InstallAudio use the backend `make` returns, silent or not (a tool that
/// measures a game's mix); an empty function goes back to the device or the null backend.
void OverrideAudioBackend(std::function<std::unique_ptr<AudioBackend>()> make);

}  // namespace gb
