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
  /// Metres per second of sideways speed the feet take away each second on the ground: a
  /// landing or a push stops there instead of sliding on (the walk itself moves the transform).
  float groundGrip = 40;
  /// Layers of the fellow fighters it keeps apart from; none: it walks through them.
  gb::LayerMask keepApart;
  /// Metres a second at which two that stand inside each other step apart; faster than a walk,
  /// so a walker does not walk through a fellow that stands.
  float separationSpeed = 3.5f;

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
  /// Width of the body (its collider times its scale), metres; from the collider at creation.
  float bodyWidth = 0;
  /// Height of the body's middle over the feet, metres.
  float bodyMiddle = 0;

  void MeasureBody();
  void KeepFooting();
  void KeepApart();
  /// Whether a step of `metres` along x (sign: the way) keeps the feet on ground and out of a wall.
  bool CanStep(float metres);
};
