#pragma once
// An invisible pad in front of a ledge: a walker that crosses it on the ground, facing the pad's
// direction and able to jump, may jump with the pad's force.
#include "engine/object.h"
#include "engine/physics.h"

class platformJump : public gb::Component {
 public:
  /// Upward speed the jump gets, metres per second.
  float neededForce = 0;
  /// Facing a walker must have to use the pad: true right.
  bool Right = true;

  void OnTriggerEnter2D(gb::Collider2D& other) override;
};
