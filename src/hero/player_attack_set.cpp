#include "hero/player_attack_set.h"

void PlayerAttackSet::ShootABullet(bool) {}
void PlayerAttackSet::ShootGadget(bool) {}

GB_REFLECT(PlayerAttackSet) {
  gb::Reflect<PlayerAttackSet>("PlayerAttackSet")
      .Field("attackPower", &PlayerAttackSet::attackPower);
}
