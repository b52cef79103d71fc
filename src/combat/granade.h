#pragma once
// A grenade thrown in an arc: it stops when it lands or when its touch trigger meets a fighter,
// and explodes through its animation.
#include "engine/anim.h"
#include "engine/audio.h"
#include "engine/object.h"
#include "engine/physics.h"

class Granade : public gb::Component {
 public:
  /// The thrower: the attacker of the explosion's hits.
  gb::Handle<gb::GameObject> owner;
  int attackPower = 0;
  /// Centre of the explosion.
  gb::Handle<gb::GameObject> attacklocation;
  /// Radius of the explosion, metres.
  float attackRange = 0;
  gb::LayerMask enemyMask;
  /// Forward speed in the air, metres per second; set by the thrower.
  float thrownSpeed = 0;
  bool moveRight = true;
  gb::LayerMask whatIsGround;
  gb::Handle<gb::GameObject> groundCheck;
  const gb::AudioClip* explosionClip = nullptr;
  /// Set by GranadeEnemyTouch: the grenade drops straight down from there.
  bool enemyAirTouch = false;

  void Start() override;
  void FixedUpdate() override;

  void GoodForNothing();
  /// Animation events.
  void Explosion();
  void ExplosionHasSound();
  void ByeGranade();

 private:
  GB_REFLECT_FRIEND(Granade);
  gb::Handle<gb::Rigidbody2D> rigid;
  gb::Handle<gb::Animator> animator;
  float checkRadius = 0.3f;
  bool isGrounded = false;
};
