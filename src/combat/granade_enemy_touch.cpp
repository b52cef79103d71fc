/*
 * Listens for contacts and sets the grenade's enemyAirTouch when the other object is on one of
 * four layers; Granade::FixedUpdate then stops the forward flight. Nothing here clears the flag.
 */
#include "combat/granade_enemy_touch.h"

#include "combat/granade.h"
#include "engine/log.h"

void GranadeEnemyTouch::OnTriggerEnter2D(gb::Collider2D& other) {
  // The hero, enemy, gadget and shield layers of the project.
  const int layer = other.gameObject().layer();
  if (layer != 11 && layer != 12 && layer != 8 && layer != 9)
    return;
  gb::Log::Info("Eureka, you stopped the granade");
  if (granade)
    granade->enemyAirTouch = true;
}

GB_REFLECT(GranadeEnemyTouch) {
  gb::Reflect<GranadeEnemyTouch>("GranadeEnemyTouch").Field("granade", &GranadeEnemyTouch::granade);
}
