#pragma once
// A straight shot: the hero's six shots, the gunner's and the turret's. Flies along its facing,
// hurts the first target it touches, and crashes a little later.
#include "engine/anim.h"
#include "engine/audio.h"
#include "engine/object.h"
#include "engine/physics.h"

class PlasmaB01 : public gb::Component {
 public:
  /// Flight speed, metres per second.
  float moveSpeed = 0;
  bool moveRight = true;
  int attackPower = 0;
  /// Seconds between the impact and the stop with the "crash" animation.
  float vanishDelay = 0;
  /// Hit something or expired: further contacts are ignored.
  bool crashed = false;
  int enemyLayerId01 = 0;
  int enemyLayerId02 = 0;
  int wallLayerId = 0;
  int floorLayerId = 0;
  const gb::AudioClip* shootSound = nullptr;
  const gb::AudioClip* hit = nullptr;

  /// Drawing order of the newest shot, shared by every shot of the run: newer shots draw above.
  static inline int sortCounter = 0;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(gb::Collider2D& other) override;

  void LimittedLife();
  gb::Routine BulletVanish();
  /// Animation events.
  void BulletFloat();
  void BoomByebye();

 private:
  GB_REFLECT_FRIEND(PlasmaB01);
  gb::Handle<gb::Animator> animator;
  bool canMove = true;

  void PlaySound(const gb::AudioClip* clip);
};
