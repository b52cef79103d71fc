/*
 * Hands out the first of up to three candidate points that has neither a pending reservation nor a
 * collider on the intruders layers. PositionPicker only reports the point; it stays free for the
 * next pick until Reserve is called with it and the spawn effect.
 */
#include "waves/spawn_position.h"

#include <algorithm>

#include "engine/physics.h"
#include "waves/enemy_spawn_effect.h"

void SpawnPosition::PositionPicker() {
  weGotPosition = false;
  // An enemy placed since the last physics tick must already count as being there.
  gb::Physics2D::SyncTransforms(world());
  // Once the effect has placed its enemy, the collider test alone covers the point.
  std::erase_if(m_reserved, [](const Reservation& r) {
    return !r.point || !r.effect || r.effect->enemyPlaced();
  });
  for (gb::GameObject* point : {&gameObject(), position2.get(), position3.get()}) {
    if (point && Free(*point)) {
      assignedPosition = point;
      weGotPosition = true;
      return;
    }
  }
}

bool SpawnPosition::Free(gb::GameObject& point) {
  for (const Reservation& r : m_reserved)
    if (r.point.get() == &point)
      return false;
  // Only x and y count; depth plays no part in the test.
  const gb::Vec3 at = point.transform().position();
  return gb::Physics2D::OverlapCircle(world(), {at.x, at.y}, checkRadius, intruders) == nullptr;
}

void SpawnPosition::Reserve(gb::GameObject* point, EnemySpawnEffect* effect) {
  if (point && effect && !effect->enemyPlaced())
    m_reserved.push_back({point, effect});
}

GB_REFLECT(SpawnPosition) {
  gb::Reflect<SpawnPosition>("SpawnPosition")
      .Field("position2", &SpawnPosition::position2)
      .Field("position3", &SpawnPosition::position3)
      .Field("checkRadius", &SpawnPosition::checkRadius)
      .Field("weGotPosition", &SpawnPosition::weGotPosition)
      .Field("assignedPosition", &SpawnPosition::assignedPosition)
      .Field("intruders", &SpawnPosition::intruders)
      .Message("PositionPicker", &SpawnPosition::PositionPicker);
}
