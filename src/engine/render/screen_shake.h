#pragma once
// A brief shake of the view for a blow the player should feel (an explosion, the hero hurt),
// called by an animation event: ShakeScreen(). Only the picture moves, never the camera's
// transform, and the options can turn it off (RenderSystem::shakeEnabled). The device buzzes
// with it (Haptics), under the options' own switch.
#include "engine/object.h"

namespace gb {

class ScreenShake : public Component {
 public:
  /// Farthest the view moves, in metres.
  float metres = 0.12f;
  /// Seconds of real time the shake takes to die away.
  float seconds = 0.25f;
  /// How hard the device buzzes for as long (0..1): the pad's rumble, the phone's vibration.
  float rumble = 1;

  void ShakeScreen();
};

}  // namespace gb
