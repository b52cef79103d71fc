#pragma once
// The life of every fighter: the hero, each enemy and each gadget. Holds hit points, defence
// and an optional shield, applies the one damage rule, drains by corrosion, flashes the sprite
// on every change of hit points and marks the fighter dead. Owners poll isAlive and play their
// own deaths.
#include "engine/object.h"
#include "engine/sprite.h"

class Life_Attributes : public gb::Component {
 public:
  int maxHP = 0;
  /// May go below zero; set to maxHP before the first frame tick.
  int hP = 0;
  int defense = 0;
  /// Corrosion ticks still to come; 5 % of maxHP each, every 3.5 s.
  int corrosiveCounter = 0;
  /// False once hP has been seen at or below zero; never true again.
  bool isAlive = true;
  bool hasShield = false;
  int shieldMaxValue = 0;
  /// The shield takes whole hits while it is at 1 or more; may go below zero.
  int shieldValue = 0;

  /// One hit: attackPower less defence, at least 2; the shield soaks a whole hit. A dead
  /// fighter takes no hits. `attacker` may be null; the rule does not use it, a HitReaction
  /// on the fighter knocks it away from it.
  void NormalDamage(int attackPower, gb::GameObject* attacker);

  void Awake() override;
  void Start() override;
  void Update() override;

  gb::Routine HarmFlash();

 private:
  GB_REFLECT_FRIEND(Life_Attributes);
  float timeBtwCorrosion = 0;
  float startTimeBtwCorrosion = 3.5f;
  int oldHP = 0;
  gb::Handle<gb::SpriteRenderer> rend;
  gb::Color harmColor{1, 1, 1, 1};
  gb::Color originalColor{1, 1, 1, 1};
};
