/*
 * Stands in for a sound device by turning elapsed seconds into whole frames and moving the mixer's
 * voices on silently.
 */
#include <cmath>

#include "engine/audio/backend.h"

namespace gb {

bool NullAudioBackend::Open(Mixer& mixer, std::string& /*error*/) {
  m_mixer = &mixer;
  return true;
}

void NullAudioBackend::Advance(double realSeconds) {
  if (!m_mixer || !(realSeconds > 0))
    return;
  m_seconds += realSeconds;
  // Rounding the running total, not each step, keeps fractions of a frame from being lost.
  const long long target = std::llround(m_seconds * kSampleRate);
  m_mixer->Advance(target - m_frames);
  m_frames = target;
}

}  // namespace gb
