/*
 * Passes a walker the pad's force before asking for its jump animation, so the force is in place
 * when the animation's event makes the jump; other objects and unsuited walkers are ignored.
 */
#include "combat/platform_jump.h"

#include "combat/movement.h"

void platformJump::OnTriggerEnter2D(gb::Collider2D& other) {
  Movement* walker = other.gameObject().GetComponent<Movement>();
  if (!walker || !walker->canJump || !walker->isGrounded || walker->moveRight != Right)
    return;
  walker->jumpForce = neededForce;
  walker->JumpingAnim();
}

GB_REFLECT(platformJump) {
  gb::Reflect<platformJump>("platformJump")
      .Field("neededForce", &platformJump::neededForce)
      .Field("Right", &platformJump::Right);
}
