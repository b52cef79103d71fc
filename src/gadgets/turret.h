#pragma once
// The turret gadget: looks along its facing, turns to an enemy seen behind it, and fires a
// PlasmaB01 shot at a fixed pace while it sees one ahead. It holds while a board is up.
#include "engine/anim.h"
#include "engine/object.h"

class Life_Attributes;

class Turret : public gb::Component {
 public:
  bool lookRight = true;
  /// Power of its shots; + 4 per turret upgrade level at start.
  int attackPower = 0;

 private:
  GB_REFLECT_FRIEND(Turret);
  bool isAlive = false;

 public:
  gb::Handle<gb::Animator> animator;
  /// Shot template (PlasmaB01).
  const gb::Template* bullet01 = nullptr;

 private:
  float timeBtwAttack = 0;

 public:
  /// Seconds between shots.
  float startTimeBtwAttack = 0;
  /// Enemy layers the rays see.
  gb::LayerMask enemy;
  /// Muzzle and start of the front ray.
  gb::Handle<gb::GameObject> cannon;
  /// Start of the back ray.
  gb::Handle<gb::GameObject> backDetection;
  /// Layer numbers given to its shots as their targets.
  int enemyLayerId01 = 0;
  int enemyLayerId02 = 0;

 private:
  bool deadAnimationPlayed = false;

 public:
  /// Metres each ray looks.
  static constexpr float kSight = 20;

  void Awake() override;
  void Start() override;
  void Update() override;

  /// Animation events.
  void Shot();
  void GoBackToIdle();
  void BoomByebye();

 private:
  void Detect();
  void ShotTimer();
  Life_Attributes* Life() const;
};
