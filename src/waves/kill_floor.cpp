/*
 * Compares the height of each living fighter with this object's own.
 */
#include "waves/kill_floor.h"

#include "combat/life_attributes.h"
#include "engine/log.h"
#include "engine/world.h"

void KillFloor::FixedUpdate() {
  const float floorY = transform().position().y;
  for (Life_Attributes* life : FindObjectsOfType<Life_Attributes>()) {
    // The hit-point test passes over a fighter already at 0 but still flagged alive.
    if (!life->isAlive || life->hP <= 0 || life->transform().position().y >= floorY)
      continue;
    gb::Log::Info("'" + life->gameObject().path() + "' fell below the kill floor");
    life->hP = 0;
  }
}

GB_REFLECT(KillFloor) {
  gb::Reflect<KillFloor>("KillFloor");
}
