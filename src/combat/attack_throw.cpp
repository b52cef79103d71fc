/*
 * Picks a target below or ahead and throws with a force that shrinks together with the distance
 * band. WallAhead shortens band and force, and RestoreBand brings both back, using the force that
 * Start saved.
 */
#include "combat/attack_throw.h"

#include <algorithm>

#include "combat/granade.h"
#include "combat/movement.h"
#include "combat/razor_blade.h"
#include "engine/log.h"
#include "engine/world.h"

// The force must be saved before the first RestoreBand, which would otherwise overwrite it with
// the initial 0.
void Attack_Throw::Start() {
  RangedAttacker::Start();
  oldThrowForce = throwForce;
}

void Attack_Throw::DetectTarget() {
  // Undoes earlier shortening, so each detection starts from the full band.
  RestoreBand();
  // Down first: a thrower on a ledge sees what walks below it.
  if (gb::GameObject* below = Look(enemyDetector1, {0, -1}, 10, intruders)) {
    TakeTarget(below);
  } else if (gb::GameObject* ahead = Look(enemyDetector2, Facing(), 20, intruders)) {
    gb::Log::Info("Second Ray found something");
    TakeTarget(ahead);
  }
}

void Attack_Throw::RestoreBand() {
  RangedAttacker::RestoreBand();
  throwForce = oldThrowForce;
}

void Attack_Throw::WallAhead() {
  // A short band would shrink past zero and leave the thrower walking into its target without
  // ever throwing: the outer edge stays above zero.
  if (minDistance < 0 || maxDistance - 5 <= 0)
    return;
  // From 17 to 22 the band steps to 12 to 17, 7 to 12, 2 to 7 and -3 to 2, where the negative near
  // edge stops it.
  minDistance -= 5;
  maxDistance -= 5;
  // With a minimum of 1, a force of 1.5 becomes 1 rather than 0.7.
  throwForce = std::max(throwForce - 0.8f, minThrowForce);
}

void Attack_Throw::ThrowingSomething() {
  PlaySound(attackSound);
  if (!throwPosition) {
    gb::Log::Warning(gameObject().name() + " has no throwPosition: nothing thrown");
    return;
  }
  gb::GameObject* thrown = Instantiate(thingToThrow, throwPosition->transform().position());
  if (!thrown)
    return;
  // Only a grenade records who threw it; a blade gets power, direction and speed.
  if (auto* granade = thrown->GetComponent<Granade>()) {
    granade->owner = &gameObject();
    granade->attackPower = attackPower;
    granade->moveRight = MovingRight();
    granade->thrownSpeed = throwForce;
  } else if (auto* blade = thrown->GetComponent<RazorBlade>()) {
    blade->attackPower = attackPower;
    blade->moveRight = MovingRight();
    blade->thrownSpeed = throwForce;
  }
}

GB_REFLECT(Attack_Throw) {
  gb::Reflect<Attack_Throw>("Attack_Throw")
      .Base<RangedAttacker>()
      .Field("throwForce", &Attack_Throw::throwForce)
      .Field("minThrowForce", &Attack_Throw::minThrowForce)
      .Field("thingToThrow", &Attack_Throw::thingToThrow)
      .Field("throwPosition", &Attack_Throw::throwPosition)
      .Field("oldThrowForce", &Attack_Throw::oldThrowForce)
      .Message("ThrowingSomething", &Attack_Throw::ThrowingSomething);
}
