#pragma once
// The hero's control: runs, turns and jumps by the virtual input, fires and throws, and plays
// the hurt and death animations.
#include "engine/object.h"

class PlayerMovement : public gb::Component {
 public:
  float moveSpeed = 6;
  /// Facing: true right, false left.
  bool moveRight = true;
  bool isGrounded = false;
  float jumpForce = 0;

  void GoBackToIdle();
  void StartDamageEvent();
  void EndDamageEvent();
  /// The area-clear board calls this.
  void VictoryPose();
};
