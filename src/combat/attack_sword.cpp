/*
 * Chooses the nearer of two targets ahead and deals the sword's damage. ForwardRay only replaces a
 * target that is already set, and SwordSwing ignores that target: it hits whatever intruders its
 * circle overlaps.
 */
#include "combat/attack_sword.h"

#include <string>

#include "combat/life_attributes.h"
#include "combat/movement.h"
#include "engine/log.h"

void AttackSword::ForwardRay() {
  // An intruder standing between the enemy and a far target becomes the target.
  if (!targetedEnemy)
    return;
  const float t = targetedEnemy->transform().position().x;
  gb::GameObject* seen = Look(enemyDetector2, Facing(), 20, intruders);
  if (!seen)
    return;
  const float x = seen->transform().position().x;
  // Facing right with the target at x 10, an intruder at 6 takes its place and one at 12 does not.
  // Seeing the target itself changes nothing, as the comparison is strict.
  if (MovingRight() ? x < t : x > t)
    TakeTarget(seen);
}

void AttackSword::SwordSwing() {
  PlaySound(attackSound);
  if (!attackPosition)
    return;
  for (gb::Collider2D* c : gb::Physics2D::OverlapCircleAll(
           world(), attackPosition->transform().position().xy(), attackRadius, intruders)) {
    gb::GameObject& victim = c->gameObject();
    // Colliders whose object has no Life_Attributes are passed over.
    if (auto* victimLife = victim.GetComponent<Life_Attributes>()) {
      victimLife->NormalDamage(attackPower, &gameObject());
      gb::Log::Info(gameObject().name() + " has attacked " + victim.name() +
                    " with an attack power of " + std::to_string(attackPower));
    }
  }
}

GB_REFLECT(AttackSword) {
  gb::Reflect<AttackSword>("AttackSword")
      .Base<EnemyAttacker>()
      .Field("attackPosition", &AttackSword::attackPosition)
      .Field("attackRadius", &AttackSword::attackRadius)
      .Message("SwordSwing", &AttackSword::SwordSwing);
}
