#pragma once
// The melee enemy: walks up to its target and swings a sword that hurts every intruder inside
// a circle in front of it.
#include "combat/enemy_attacker.h"

class AttackSword : public EnemyAttacker {
 public:
  /// Centre of the sword's hit circle.
  gb::Handle<gb::GameObject> attackPosition;
  /// Radius of the hit circle, metres.
  float attackRadius = 0;

  float VerticalBand() const override { return 3; }

  /// Animation event: the blow lands.
  void SwordSwing();

 protected:
  void ForwardRay() override;
};
