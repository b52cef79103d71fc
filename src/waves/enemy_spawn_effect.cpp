/*
 * Carries out the three steps an animation triggers on a spawn effect: a sound through MatchInfo,
 * the enemy itself, then removal of the effect. The enemy must be placed before the removal step,
 * as the template and the point belong to this object.
 */
#include "waves/enemy_spawn_effect.h"

#include "engine/log.h"
#include "engine/world.h"
#include "match/match_info.h"

void EnemySpawnEffect::SpawnHasSound() {
  if (MatchInfo* match = FindObjectOfType<MatchInfo>())
    match->AudioClipPlayer(spawnEffectClip);
}

void EnemySpawnEffect::InstantiateThatEnemy() {
  // Set even when there is no enemy to place, so enemyPlaced() does not stay false for good.
  m_placed = true;
  if (!enemyToPlace) {
    gb::Log::Warning("EnemySpawnEffect '" + gameObject().path() + "' has no enemy to place");
    return;
  }
  const gb::Transform& at = instantiatePoint ? instantiatePoint->transform() : transform();
  // A scene object of its own: it must not follow, or go with, the effect.
  Instantiate(enemyToPlace, at.position());
}

void EnemySpawnEffect::BoomByebye() {
  gb::Log::Info("Spawner destruction called");
  Destroy(&gameObject());
}

// The message names must match the event names in the clip.
GB_REFLECT(EnemySpawnEffect) {
  gb::Reflect<EnemySpawnEffect>("EnemySpawnEffect")
      .Field("enemyToPlace", &EnemySpawnEffect::enemyToPlace)
      .Field("instantiatePoint", &EnemySpawnEffect::instantiatePoint)
      .Field("spawnEffectClip", &EnemySpawnEffect::spawnEffectClip)
      .Message("SpawnHasSound", &EnemySpawnEffect::SpawnHasSound)
      .Message("InstantiateThatEnemy", &EnemySpawnEffect::InstantiateThatEnemy)
      .Message("BoomByebye", &EnemySpawnEffect::BoomByebye);
}
