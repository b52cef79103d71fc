#pragma once
// Contact damage: touching an enemy hurts the hero and pushes it away, at most every 0.8 s.
#include "engine/object.h"
#include "engine/physics.h"

class Life_Attributes;

class CantTouchThis : public gb::Component {
 public:
  /// The hero.
  gb::Handle<gb::GameObject> player;
  /// Knock-back speed, metres per second.
  float force = 0;
  /// Seconds a knock-back lasts: a shove at full speed, then a fade to a stop (the hero has no
  /// friction or drag that would end it).
  float knockBackTime = 0.3f;
  int enemyLayerId01 = 0;
  int enemyLayerId02 = 0;

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(gb::Collider2D& other) override;
  void OnTriggerStay2D(gb::Collider2D& other) override;

 private:
  GB_REFLECT_FRIEND(CantTouchThis);
  int damage = 0;
  gb::Handle<gb::Rigidbody2D> rigidbody;
  gb::Handle<Life_Attributes> life;
  float timeBtwExpel = 0;
  float startTimeBtwExpel = 0.8f;
  float knockBackLeft = 0;
  float knockBackSpeed = 0;

  void Touch(gb::Collider2D& other);
};
