#include "combat/ranged_attacker.h"

#include "combat/movement.h"

void RangedAttacker::Start() {
  EnemyAttacker::Start();
  if (movement)
    whatIsWall = movement->whatIsWall;
  // The tuned band of the template, not a fixed one, is what a lost target brings back.
  oldMaxDistance = maxDistance;
  oldMinDistance = minDistance;
}

void RangedAttacker::DetectTarget() {
  RestoreBand();
  EnemyAttacker::DetectTarget();
}

void RangedAttacker::RestoreBand() {
  maxDistance = oldMaxDistance;
  minDistance = oldMinDistance;
}

void RangedAttacker::ForwardRay() {
  // Cast where the enemy walks: a wall behind it says nothing about the way ahead.
  if (!enemyDetector2)
    return;
  if (gb::Physics2D::Raycast(world(), enemyDetector2->transform().position().xy(), Facing(), 2,
                             whatIsWall))
    WallAhead();
}

GB_REFLECT(RangedAttacker) {
  gb::Reflect<RangedAttacker>("RangedAttacker")
      .Base<EnemyAttacker>()
      .Field("oldMaxDistance", &RangedAttacker::oldMaxDistance)
      .Field("oldMinDistance", &RangedAttacker::oldMinDistance)
      .Field("whatIsWall", &RangedAttacker::whatIsWall);
}
