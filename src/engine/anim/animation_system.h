#pragma once
// Drives every animator once a frame, at frame step 5, by the frame's game time: animations
// stand still at time scale 0.
#include "engine/system.h"

namespace gb {

class AnimationSystem : public System {
 public:
  /// Installed in the world's systems and services while it lives.
  explicit AnimationSystem(World& world);
  ~AnimationSystem() override;
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  /// Advances each active, enabled Animator by `dt` seconds of game time. One that missed
  /// frames (its object or itself was switched off) starts over from its starting state.
  void Animate(World& world, float dt) override;

 private:
  World& m_world;
};

}  // namespace gb
