#pragma once
// The spawn effect: made by the wave spawner at a picked point; its own animation plays a
// sound, places the enemy and removes the effect, through the three events below.
#include "engine/audio.h"
#include "engine/object.h"

class EnemySpawnEffect : public gb::Component {
 public:
  /// Enemy template to place; set by the spawner right after it made this effect.
  gb::TemplateRef enemyToPlace = nullptr;
  /// Where the enemy is placed (a point inside the effect); the effect's own position if unset.
  gb::Handle<gb::GameObject> instantiatePoint;
  gb::ClipRef spawnEffectClip = nullptr;

  // Animation events of the spawn effect's clip.
  void SpawnHasSound();
  void InstantiateThatEnemy();
  void BoomByebye();

  /// InstantiateThatEnemy has run: the point it was made at is the enemy's now.
  bool enemyPlaced() const { return m_placed; }

 private:
  bool m_placed = false;
};
