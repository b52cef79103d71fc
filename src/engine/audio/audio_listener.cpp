/*
 * Turns a sound's sideways distance from the listener into a stereo pan and registers that
 * distance's scale as a scene field.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>

#include "engine/core/reflect.h"

namespace gb {

float AudioListener::PanOf(Vec3 position) const {
  // The negated test catches NaN as well as zero and negative distances, which all give a centred
  // sound.
  if (!(fullPanDistance > 0))
    return 0;
  const float dx = position.x - transform().position().x;
  // With a distance of 20, a sound 5 to the right pans to 0.25, and one 30 to the left stops at
  // -1.
  return std::clamp(dx / fullPanDistance, -1.0f, 1.0f);
}

}  // namespace gb

using gb::AudioListener;

GB_REFLECT(AudioListener) {
  gb::Reflect<AudioListener>("AudioListener")
      .Field("fullPanDistance", &AudioListener::fullPanDistance);
}
