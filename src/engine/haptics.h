#pragma once
// A buzz the player feels for a blow, where the picture shakes (the hero hurt, a grenade) and
// lightly for a kill: a phone's or a browser's vibration, a game pad's rumble. The world's
// Haptics service. The options' "Vibration" switch is `enabled`, kept here so that every
// device honours it alike.
#include <algorithm>

namespace gb {

class Haptics {
 public:
  virtual ~Haptics() = default;
  /// Off: every pulse is dropped (the options' switch).
  bool enabled = true;

  /// A buzz of about `seconds` of real time at `strength` (0..1, 1 the strongest); nothing
  /// while switched off or for no time.
  void Pulse(float seconds, float strength = 1) {
    if (enabled && seconds > 0 && strength > 0)
      Buzz(seconds, std::min(strength, 1.0f));
  }

 protected:
  /// The device's own buzz; `strength` is above 0 and at most 1.
  virtual void Buzz(float seconds, float strength) = 0;
};

class NullHaptics : public Haptics {
 protected:
  void Buzz(float, float) override {}
};

}  // namespace gb
