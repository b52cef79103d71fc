#pragma once
// The thrower: keeps a long distance and lobs a blade or a grenade at its target. Walking up to
// a wall it shortens its band and its throws.
#include "combat/ranged_attacker.h"
#include "engine/content.h"

class Attack_Throw : public RangedAttacker {
 public:
  /// Forward speed given to thrown objects, metres per second.
  float throwForce = 0;
  /// Lowest throw force the wall ray may leave, metres per second: a throw always goes forward.
  float minThrowForce = 1;
  /// A blade or a grenade template.
  const gb::Template* thingToThrow = nullptr;
  /// Release point.
  gb::Handle<gb::GameObject> throwPosition;

  Attack_Throw() {
    maxDistance = 22;
    minDistance = 17;
    canWalk = true;
  }

  void Start() override;
  /// A target below is seen up to 6 m away.
  float VerticalBand() const override { return 6; }

  /// Animation event: the throw leaves the hand.
  void ThrowingSomething();

 protected:
  void DetectTarget() override;
  void RestoreBand() override;
  void WallAhead() override;

 private:
  GB_REFLECT_FRIEND(Attack_Throw);
  float oldThrowForce = 0;
};
