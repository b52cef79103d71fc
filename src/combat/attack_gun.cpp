/*
 * Fires a shot from the muzzle and hands it the gunner's power, direction and target layers right
 * after creating it. The template carries none of these, so a shot without a PlasmaB01 flies off
 * unconfigured.
 */
#include "combat/attack_gun.h"

#include "combat/movement.h"
#include "combat/plasma_b01.h"
#include "engine/log.h"
#include "engine/world.h"

void AttackGun::WallAhead() {
  // Lowers the near edge of the band, for example from 4 to 1; a negative one is left alone.
  if (minDistance >= 0)
    minDistance = 1;
}

void AttackGun::AnimCannotWalk() {
  EnemyAttacker::AnimCannotWalk();
  gb::Log::Info(std::string("Bool CanWalk is ") + (canWalk ? "True" : "False"));
}

void AttackGun::ShotThatGun() {
  PlaySound(attackSound);
  // The sound has already played by now, even if no shot follows.
  if (!shotPosition) {
    gb::Log::Warning(gameObject().name() + " has no shotPosition: no shot");
    return;
  }
  gb::GameObject* shot = Instantiate(bullet, shotPosition->transform().position());
  if (!shot)
    return;
  if (auto* plasma = shot->GetComponent<PlasmaB01>()) {
    plasma->attackPower = attackPower;
    plasma->moveRight = MovingRight();
    plasma->enemyLayerId01 = enemyLayerId01;
    plasma->enemyLayerId02 = enemyLayerId02;
  }
}

GB_REFLECT(AttackGun) {
  gb::Reflect<AttackGun>("AttackGun")
      .Base<RangedAttacker>()
      .Field("bullet", &AttackGun::bullet)
      .Field("shotPosition", &AttackGun::shotPosition)
      .Field<gb::AsLayer>("enemyLayerId01", &AttackGun::enemyLayerId01)
      .Field<gb::AsLayer>("enemyLayerId02", &AttackGun::enemyLayerId02)
      .Message("ShotThatGun", &AttackGun::ShotThatGun);
}
