#pragma once
// The hero's control: runs, turns and jumps by the virtual input, fires and throws, and plays
// the hurt and death animations.
#include "engine/anim.h"
#include "engine/audio.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/physics.h"

class Life_Attributes;
class PlayerAttackSet;

class PlayerMovement : public gb::Component {
 public:
  /// The on-screen stick; it reads every source of the virtual joystick.
  gb::Handle<gb::OnScreenJoystick> leftJoystick;
  /// Run speed in metres per second.
  float moveSpeed = 6;
  /// Point at the hero's feet.
  gb::Handle<gb::GameObject> groundCheck;
  gb::Handle<gb::Animator> animator;
  /// Facing: true right, false left.
  bool moveRight = true;
  bool isGrounded = false;
  /// The head touches ground: a ceiling.
  bool headHit = false;
  gb::Handle<gb::GameObject> headcheck;
  /// Layers that count as ground and ceiling.
  gb::LayerMask whatIsGround;
  /// Upward speed of a jump, metres per second.
  float jumpForce = 0;
  /// Played when the hero loses hit points.
  const gb::AudioClip* damageSound = nullptr;
  /// Played when a jump takes off (not when the hero walks off a ledge).
  const gb::AudioClip* jumpSound = nullptr;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  void GoBackToIdle();
  void StartDamageEvent();
  void EndDamageEvent();
  /// The area-clear board calls this.
  void VictoryPose();

 private:
  GB_REFLECT_FRIEND(PlayerMovement);
  gb::Vec3 leftJoystickInput;
  float checkRadius = 0.3f;
  gb::Handle<gb::Rigidbody2D> rigidbody;
  bool isAlive = true;
  bool deadAnimPlayed = false;
  gb::Handle<Life_Attributes> life;
  bool damageEvent = false;
  float jumpTimeCounter = 0;
  float jumptTime = 0.4f;
  gb::Handle<PlayerAttackSet> playerAttack;
  bool isRunning = false;
  float timeBtwAttack = 0;
  float startTimeBtwAttack = 0.3f;
  int hp = 0;
  int oldHp = 0;

  void Attack(bool gadget);
  bool Overlaps(const gb::Handle<gb::GameObject>& point) const;
  void SetRunning(bool running);
};
