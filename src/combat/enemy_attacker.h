#pragma once
// The brain every enemy shares, whatever its weapon: it finds an intruder (the hero or a
// gadget) by rays, keeps it while it stays within reach, walks to hold it inside an attack band
// of distances and attacks when it faces it there, wanders by a die when it has none, and dies
// once, paying its chips. AttackSword, AttackGun and Attack_Throw add their weapon, their rays
// and their band rules.
#include <climits>

#include "engine/anim.h"
#include "engine/audio.h"
#include "engine/content.h"
#include "engine/object.h"
#include "engine/physics.h"

class Life_Attributes;
class Movement;

class EnemyAttacker : public gb::Component {
 public:
  /// Current target; a removed target reads as none.
  gb::Handle<gb::GameObject> targetedEnemy;
  /// Back detector, behind the enemy.
  gb::Handle<gb::GameObject> enemyDetector1;
  /// Front detector, in front of the enemy.
  gb::Handle<gb::GameObject> enemyDetector2;
  /// Layers the enemy attacks: the hero and the gadgets.
  gb::LayerMask intruders;
  gb::Handle<Movement> movement;
  /// Outer and inner edge of the attack band, metres of horizontal distance.
  float maxDistance = 3;
  float minDistance = 2;
  gb::Handle<Life_Attributes> life;
  /// Seconds between attacks.
  float startTimeBtwAttack = 0;
  /// Damage of one blow; the area's difficulty adds 5 a level at start.
  int attackPower = 0;
  gb::Handle<gb::Animator> animator;
  /// The match object.
  gb::Handle<gb::GameObject> levelConsole;
  /// Chips paid when this enemy dies.
  int chipsToGive = 0;
  /// Shows the chips the death paid where it happened; carries a ChipPopUp. May be none.
  const gb::Template* chipPopUp = nullptr;
  /// Played as the blow lands or the shot or throw leaves.
  const gb::AudioClip* attackSound = nullptr;
  /// Played when the enemy loses hit points.
  const gb::AudioClip* hurtSound = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  /// Animation events.
  virtual void AnimCannotWalk();
  void AnimCanWalk();
  void BackToIdle();
  void DeadBye();

  /// How far above or below the enemy a target may be before it is dropped, metres.
  virtual float VerticalBand() const = 0;

 protected:
  bool isAlive = true;
  bool deadAnimationPlayed = false;
  float wanderDice = 0;
  float timeBtwDice = 0;
  float startTimeBtwDice = 6;
  float timeBtwAttack = 0;
  bool canWalk = false;
  // A target beyond a wall right beside the enemy (the side of a pit it stands in) cannot be
  // faced: the walk's wall test would turn it back within the frame, every frame. It stands,
  // gives the target up after a while and looks away long enough to wander off towards a pad.
  float walledOffTime = 0;
  float lookAwayTime = 0;
  static constexpr float kPatience = 2;
  static constexpr float kLookAway = 3;

  /// Looks for a target while there is none: the front ray, then the back ray.
  virtual void DetectTarget();
  /// Cast while walking with a target.
  virtual void ForwardRay() = 0;

  /// The first intruder hit by a ray from `from` (null point: none) along `direction`.
  gb::GameObject* Look(const gb::Handle<gb::GameObject>& from, gb::Vec2 direction, float length,
                       gb::LayerMask mask) const;
  gb::Vec2 Facing() const;
  void TakeTarget(gb::GameObject* target);
  void PlaySound(const gb::AudioClip* clip) const;
  bool MovingRight() const;
  void ShowChipsPaid(int paid);

  GB_REFLECT_FRIEND(EnemyAttacker);

 private:
  /// Hit points seen at the last frame tick, for the hurt reaction; taken first after every
  /// start-up bonus.
  int seenHP = INT_MIN;

  void KeepTarget();
  void Die();
  void Engage(const gb::GameObject& target);
  /// True once a target behind a wall the enemy cannot turn to has been held for the patience.
  bool GiveUpWalledOff(bool targetOnTheRight);
  /// Whether a wall stands within the front ray's reach on that side.
  bool WallToward(bool right);
  void LookAway();
  void Walk();
  void Attacker();
  void WanderAround();
  void HurtCheck();
};
