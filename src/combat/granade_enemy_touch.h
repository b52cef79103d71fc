#pragma once
// The grenade's touch trigger: a fighter or gadget it meets in the air stops the grenade's
// forward flight.
#include "engine/object.h"
#include "engine/physics.h"

class Granade;

class GranadeEnemyTouch : public gb::Component {
 public:
  gb::Handle<Granade> granade;

  void OnTriggerEnter2D(gb::Collider2D& other) override;
};
