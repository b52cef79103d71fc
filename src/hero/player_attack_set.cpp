/*
 * Start adds the saved upgrade levels to the hero's attack power and life values, and Update keeps
 * the shot template in step with the current attack power. The two shoot methods create their
 * object at the muzzle that caseCannon selects, then hand it the facing. The caller must therefore
 * set caseCannon first; at its default of 0 no muzzle matches and nothing is created.
 */
#include "hero/player_attack_set.h"

#include "combat/life_attributes.h"
#include "combat/plasma_b01.h"
#include "engine/world.h"
#include "gadgets/gadget_spawner.h"
#include "progress/player.h"
#include "progress/progress_limits.h"

void PlayerAttackSet::Start() {
  life = GetComponent<Life_Attributes>();
  // The levels come from the save file; the sums saturate rather than overflow.
  attackPower = AddClamped(attackPower, 2LL * Player::plasmaLvl);
  // Maximum and current hit points rise together, so the bonus does not show up as missing health.
  // Health level 3 adds 60 to both. The LL factors make the products 64-bit, so a large level
  // cannot overflow before the sum is clamped.
  if (life) {
    life->maxHP = AddClamped(life->maxHP, 20LL * Player::healthLvl);
    life->hP = AddClamped(life->hP, 20LL * Player::healthLvl);
    life->defense = AddClamped(life->defense, Player::defensedLvl);
  }
}

// Upper bounds are inclusive: 69 still gives bullet01, 70 gives bullet02, and 450 or more gives
// powerBullet03. Anything below zero also falls to bullet01.
const gb::Template* PlayerAttackSet::BulletFor(int power) const {
  if (power <= 69)
    return bullet01;
  if (power <= 119)
    return bullet02;
  if (power <= 199)
    return bullet03;
  if (power <= 299)
    return powerBullet01;
  if (power <= 449)
    return powerBullet02;
  return powerBullet03;
}

// Every frame, so a power-up shows in the very next shot.
void PlayerAttackSet::Update() {
  shotBullet = BulletFor(attackPower);
}

gb::GameObject* PlayerAttackSet::Muzzle() const {
  switch (caseCannon) {
    case 3:
      return jumpCannon.get();
    case 2:
      return runningCannon.get();
    case 1:
      return idleCannon.get();
    default:
      return nullptr;
  }
}

// The template is the one chosen at the last Update, while the power given to the shot is read at
// the moment of firing.
void PlayerAttackSet::ShootABullet(bool moveRight) {
  gb::GameObject* muzzle = Muzzle();
  if (!muzzle)
    return;
  gb::GameObject* shot = Instantiate(shotBullet, muzzle->transform().position());
  if (!shot)
    return;
  // The values are set on the new object, not on the template, so later shots are not affected by
  // this one.
  if (auto* plasma = shot->GetComponent<PlasmaB01>()) {
    plasma->attackPower = attackPower;
    plasma->moveRight = moveRight;
  }
}

// The capsule gets only a direction; the hero's attack power is not passed on to gadgets.
void PlayerAttackSet::ShootGadget(bool moveRight) {
  gb::GameObject* muzzle = Muzzle();
  if (!muzzle)
    return;
  gb::GameObject* capsule = Instantiate(gadgetSpawner, muzzle->transform().position());
  if (!capsule)
    return;
  if (auto* spawner = capsule->GetComponent<GadgetSpawner>())
    spawner->moveRight = moveRight;
}

GB_REFLECT(PlayerAttackSet) {
  gb::Reflect<PlayerAttackSet>("PlayerAttackSet")
      .Field("bullet01", &PlayerAttackSet::bullet01)
      .Field("bullet02", &PlayerAttackSet::bullet02)
      .Field("bullet03", &PlayerAttackSet::bullet03)
      .Field("powerBullet01", &PlayerAttackSet::powerBullet01)
      .Field("powerBullet02", &PlayerAttackSet::powerBullet02)
      .Field("powerBullet03", &PlayerAttackSet::powerBullet03)
      .Field("gadgetSpawner", &PlayerAttackSet::gadgetSpawner)
      .Field("attackPower", &PlayerAttackSet::attackPower)
      .Field("idleCannon", &PlayerAttackSet::idleCannon)
      .Field("runningCannon", &PlayerAttackSet::runningCannon)
      .Field("jumpCannon", &PlayerAttackSet::jumpCannon)
      .Field("shotBullet", &PlayerAttackSet::shotBullet)
      .Field("caseCannon", &PlayerAttackSet::caseCannon);
}
