/*
 * Moves an enemy and turns it at walls and edges. FixedUpdate finds whether it stands on ground,
 * Update uses that for the edge test, and callers such as EnemyAttacker drive Walker and Flip.
 * Flip keeps moveRight and the rotation in step, and the steps and rays depend on both.
 */
#include "combat/movement.h"

#include "engine/random.h"
#include "engine/world.h"

namespace {

gb::Vec2 PointOf(const gb::Handle<gb::GameObject>& point, const gb::Transform& fallback) {
  return (point ? point->transform() : fallback).position().xy();
}

}  // namespace

void Movement::Awake() {
  animator = GetComponent<gb::Animator>();
  rb = GetComponent<gb::Rigidbody2D>();
}

void Movement::FixedUpdate() {
  isGrounded = gb::Physics2D::OverlapCircle(world(), PointOf(groundCheck, transform()), checkRadius,
                                            whatIsGround) != nullptr;
  if (!isGrounded)
    patrolCounter = 3;  // every time in the air, three edge turns again
  if (animator)
    animator->SetBool("isGrounded", isGrounded);
}

void Movement::Update() {
  // Also while standing, during boards and after death: the tests only turn the enemy.
  const gb::Vec2 ahead{moveRight ? 1.0f : -1.0f, 0};
  if (gb::Physics2D::Raycast(world(), PointOf(enemyDetectFront, transform()), ahead, 1, whatIsWall))
    Flip();
  // In the air the downward ray could miss the ground and use up turns for no edge.
  if (!isGrounded)
    return;
  const bool groundAhead = static_cast<bool>(
      gb::Physics2D::Raycast(world(), PointOf(edgeSeeker, transform()), {0, -1}, 3, whatIsGround));
  // An edge here means no ground within 3 m below the seeker, so a lower step does not turn the
  // enemy.
  if (!groundAhead && patrolCounter > 0) {
    Flip();
    patrolCounter -= 1;
  }
}

// Steps along the local x axis, which Flip points left or right, so a positive moveSpeed goes
// forward on both sides.
void Movement::Walker() {
  transform().Translate({moveSpeed * time().deltaTime, 0, 0});
}

// The angles are set outright from the old moveRight, not added up, so repeated turns cannot
// drift. Setting moveRight alone would send the rays one way and the steps the other.
void Movement::Flip() {
  transform().SetLocalEulerAngles(moveRight ? gb::Vec3{0, -180, 0} : gb::Vec3{0, 0, 0});
  moveRight = !moveRight;
}

void Movement::JumpingAnim() {
  if (!canJump)
    return;
  const int roll = gb::Random::Range(0, 10);
  // Rolls of 4, 5, 6, 7 and 8 jump; the others leave the enemy on the ground.
  if (roll >= 4 && roll <= 8 && animator)
    animator->SetTrigger("Jump");
}

void Movement::Jumper() {
  // Sets the whole velocity, so sideways speed is lost and the jump starts straight up.
  if (rb)
    rb->SetVelocity({0, jumpForce});
  patrolCounter = 2;
}

void Movement::Aired() {
  if (animator)
    animator->SetTrigger("Aired");
}

GB_REFLECT(Movement) {
  gb::Reflect<Movement>("Movement")
      .Field("moveSpeed", &Movement::moveSpeed)
      .Field("jumpForce", &Movement::jumpForce)
      .Field("canJump", &Movement::canJump)
      .Field("moveRight", &Movement::moveRight)
      .Field("enemyDetectFront", &Movement::enemyDetectFront)
      .Field("isGrounded", &Movement::isGrounded)
      .Field("groundCheck", &Movement::groundCheck)
      .Field("edgeSeeker", &Movement::edgeSeeker)
      .Field("checkRadius", &Movement::checkRadius)
      .Field("whatIsGround", &Movement::whatIsGround)
      .Field("whatIsWall", &Movement::whatIsWall)
      .Field("patrolCounter", &Movement::patrolCounter)
      .Message("Walker", &Movement::Walker)
      .Message("Flip", &Movement::Flip)
      .Message("Jumper", &Movement::Jumper)
      .Message("JumpingAnim", &Movement::JumpingAnim)
      .Message("Aired", &Movement::Aired);
}
