#pragma once
// The hero's attack power and upgrade bonuses; picks the shot by attack power and creates shots
// and gadget capsules at the muzzles.
#include "engine/object.h"

class Life_Attributes;

class PlayerAttackSet : public gb::Component {
 public:
  /// Shot templates by attack power, weakest first; each carries PlasmaB01.
  const gb::Template* bullet01 = nullptr;
  const gb::Template* bullet02 = nullptr;
  const gb::Template* bullet03 = nullptr;
  const gb::Template* powerBullet01 = nullptr;
  const gb::Template* powerBullet02 = nullptr;
  const gb::Template* powerBullet03 = nullptr;
  /// The gadget capsule; carries GadgetSpawner.
  const gb::Template* gadgetSpawner = nullptr;
  /// Attack power given to every shot; the plasma upgrades add to it at start.
  int attackPower = 0;
  /// Muzzles for standing, running and airborne shots.
  gb::Handle<gb::GameObject> idleCannon;
  gb::Handle<gb::GameObject> runningCannon;
  gb::Handle<gb::GameObject> jumpCannon;
  /// 1 standing, 2 running, 3 airborne; PlayerMovement sets it before each shot.
  int caseCannon = 0;

  void Start() override;
  void Update() override;

  void ShootABullet(bool moveRight);
  void ShootGadget(bool moveRight);

  /// The shot template for an attack power.
  const gb::Template* BulletFor(int power) const;

 private:
  GB_REFLECT_FRIEND(PlayerAttackSet);
  const gb::Template* shotBullet = nullptr;
  gb::Handle<Life_Attributes> life;

  gb::GameObject* Muzzle() const;
};
