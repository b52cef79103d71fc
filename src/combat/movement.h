#pragma once
// How an enemy walks: its facing, one step forward on request, turns at walls and at platform
// edges (a few edge turns before it walks off), and jumps that a jump pad asks for. The enemy's
// attacker decides where to go; this only carries it.
#include "engine/anim.h"
#include "engine/object.h"
#include "engine/physics.h"

class Movement : public gb::Component {
 public:
  /// Walking speed, metres per second.
  float moveSpeed = 0;
  /// Upward speed of a jump, metres per second; the last jump pad crossed sets it.
  float jumpForce = 0;
  /// The enemy may take jump pads.
  bool canJump = false;
  /// Facing: true right, false left.
  bool moveRight = true;
  /// Start of the wall ray, at the enemy's front.
  gb::Handle<gb::GameObject> enemyDetectFront;
  bool isGrounded = false;
  /// Point at the feet.
  gb::Handle<gb::GameObject> groundCheck;
  /// Point ahead of the feet from which the edge ray looks down.
  gb::Handle<gb::GameObject> edgeSeeker;
  gb::LayerMask whatIsGround;
  gb::LayerMask whatIsWall;
  /// Edge turns still allowed before the enemy walks off an edge; back to 3 in the air.
  int patrolCounter = 3;

  void Awake() override;
  void FixedUpdate() override;
  void Update() override;

  /// One step along the facing, moveSpeed times this tick's delta time.
  void Walker();
  /// Turns the enemy around; its sprite and child points mirror with it.
  void Flip();
  /// Animation event of the jump: the jump itself.
  void Jumper();
  /// Called by jump pads: starts the jump animation in half of the calls.
  void JumpingAnim();
  /// Animation event.
  void Aired();

 private:
  GB_REFLECT_FRIEND(Movement);
  gb::Handle<gb::Rigidbody2D> rb;
  float checkRadius = 0.2f;
  gb::Handle<gb::Animator> animator;
};
