#include "hero/player_attack_set.h"

#include "combat/life_attributes.h"
#include "combat/plasma_b01.h"
#include "gadgets/gadget_spawner.h"
#include "progress/player.h"

void PlayerAttackSet::Start() {
  life = GetComponent<Life_Attributes>();
  attackPower += 2 * Player::plasmaLvl;
  if (life) {
    life->maxHP += 20 * Player::healthLvl;
    life->hP += 20 * Player::healthLvl;
    life->defense += Player::defensedLvl;
  }
}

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

void PlayerAttackSet::ShootABullet(bool moveRight) {
  gb::GameObject* muzzle = Muzzle();
  if (!muzzle)
    return;
  gb::GameObject* shot = Instantiate(shotBullet, muzzle->transform().position());
  if (!shot)
    return;
  if (auto* plasma = shot->GetComponent<PlasmaB01>()) {
    plasma->attackPower = attackPower;
    plasma->moveRight = moveRight;
  }
}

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
