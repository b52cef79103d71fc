#pragma once
// The hero's attack power and upgrade bonuses; picks the shot by attack power and creates shots
// and gadget capsules at the muzzles.
#include "engine/object.h"

class PlayerAttackSet : public gb::Component {
 public:
  /// Attack power given to every shot.
  int attackPower = 0;

  void ShootABullet(bool moveRight);
  void ShootGadget(bool moveRight);
};
