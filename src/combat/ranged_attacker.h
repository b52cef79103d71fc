#pragma once
// What the gunner and the thrower share beyond the family: a band they remember from their
// template and restore while they look for a target, and a wall ray that narrows the band when
// they walk up to a wall.
#include "combat/enemy_attacker.h"

class RangedAttacker : public EnemyAttacker {
 public:
  void Start() override;

 protected:
  /// The template's band, restored at every detection attempt while there is no target.
  float oldMaxDistance = 0;
  float oldMinDistance = 0;
  /// Copied from Movement at start.
  gb::LayerMask whatIsWall;

  void DetectTarget() override;
  /// A wall lies just ahead in the walking direction.
  void ForwardRay() override;
  virtual void RestoreBand();
  virtual void WallAhead() = 0;

 private:
  GB_REFLECT_FRIEND(RangedAttacker);
};
