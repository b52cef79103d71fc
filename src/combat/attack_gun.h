#pragma once
// The gunner: keeps its distance and fires straight shots at its target; cornered by a wall it
// lets the target come close.
#include "combat/ranged_attacker.h"
#include "engine/content.h"

class AttackGun : public RangedAttacker {
 public:
  /// The shot template (a PlasmaB01).
  const gb::Template* bullet = nullptr;
  /// The muzzle.
  gb::Handle<gb::GameObject> shotPosition;
  /// Layer numbers given to its shots as their targets.
  int enemyLayerId01 = 0;
  int enemyLayerId02 = 0;

  AttackGun() {
    maxDistance = 15;
    minDistance = 4;
  }

  float VerticalBand() const override { return 3; }

  /// Animation event: the shot leaves.
  void ShotThatGun();
  void AnimCannotWalk() override;

 protected:
  void WallAhead() override;
};
