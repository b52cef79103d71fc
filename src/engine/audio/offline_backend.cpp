#include "engine/audio/offline_backend.h"

#include <cmath>

namespace gb {

bool OfflineAudioBackend::Open(Mixer& mixer, std::string& /*error*/) {
  m_mixer = &mixer;
  mixer.SetHeard(true);  // it really mixes, so the clips are made as their voices start
  return true;
}

void OfflineAudioBackend::Advance(double realSeconds) {
  if (!m_mixer || !(realSeconds > 0))
    return;
  m_seconds += realSeconds;
  const long long target = std::llround(m_seconds * kSampleRate);
  const int frames = static_cast<int>(target - m_frames);
  m_frames = target;
  if (frames <= 0)
    return;
  m_block.resize(static_cast<size_t>(frames) * 2);
  m_mixer->Mix(m_block.data(), frames, 2);
  if (m_listener)
    m_listener(m_block, m_mixer->TakeStats());
}

}  // namespace gb
