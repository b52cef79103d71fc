#pragma once
// Sound made as fast as the game runs, for measuring a mix: the mixer really mixes, in step
// with the frame loop as the null backend moves it, and each block goes to a listener.
#include <functional>
#include <vector>

#include "engine/audio/backend.h"

namespace gb {

class OfflineAudioBackend : public AudioBackend {
 public:
  /// Stereo frames of one block as mixed, and what the mixer did while making them.
  using Listener = std::function<void(const std::vector<float>& stereo, const MixStats& stats)>;
  explicit OfflineAudioBackend(Listener listener) : m_listener(std::move(listener)) {}

  bool Open(Mixer& mixer, std::string& error) override;
  void Advance(double realSeconds) override;
  void SetPaused(bool) override {}
  std::string name() const override { return "offline"; }

 private:
  Listener m_listener;
  Mixer* m_mixer = nullptr;
  double m_seconds = 0;
  long long m_frames = 0;
  std::vector<float> m_block;
};

}  // namespace gb
