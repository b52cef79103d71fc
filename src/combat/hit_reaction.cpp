/*
 * Shows a hit as a flash and a push. Hit loads two countdowns and a direction; Update fades the
 * flash and FixedUpdate moves the fighter, each until its own countdown reaches 0. A new hit
 * restarts both, and what was left of the earlier push is dropped.
 */
#include "combat/hit_reaction.h"

#include <algorithm>

#include "engine/world.h"

void HitReaction::Awake() {
  rend = GetComponent<gb::SpriteRenderer>();
}

void HitReaction::Hit(const gb::GameObject* attacker) {
  flashLeft = flashSeconds;
  knockLeft = knockSeconds;
  knockDirection = AwayFrom(attacker);
  if (rend)
    rend->flash = flashColor;
}

float HitReaction::AwayFrom(const gb::GameObject* attacker) const {
  const gb::Transform& self = transform();
  if (!attacker)
    return self.right().x < 0 ? 1.0f : -1.0f;  // from the front: back it goes
  const float dx = self.position().x - attacker->transform().position().x;
  // Within 1 cm the sign of dx says nothing useful, so the attacker's own facing decides.
  if (dx > 0.01f || dx < -0.01f)
    return dx > 0 ? 1.0f : -1.0f;
  // A shot at the same place pushes along its flight.
  return attacker->transform().right().x < 0 ? -1.0f : 1.0f;
}

void HitReaction::Update() {
  if (flashLeft <= 0)
    return;
  flashLeft = std::max(0.0f, flashLeft - time().deltaTime);
  if (rend) {
    gb::Color c = flashColor;
    // Alpha falls in line with the time left: 0.06 s of 0.12 s gives 0.85 * 0.5 = 0.425. The last
    // pass writes 0, so no tint stays behind.
    c.a = flashSeconds > 0 ? flashColor.a * flashLeft / flashSeconds : 0;
    rend->flash = c;
  }
}

void HitReaction::FixedUpdate() {
  if (knockLeft <= 0)
    return;
  // The last step is cut to the time left, so the push adds up to knockMetres at any tick length:
  // ticks of 0.05 s move 0.125 m and then 0.075 m, 0.2 m in all.
  const float step = std::min(knockLeft, time().deltaTime);
  knockLeft -= step;
  const float metres = knockSeconds > 0 ? knockMetres * step / knockSeconds : knockMetres;
  transform().TranslateWorld({knockDirection * metres, 0, 0});
}

GB_REFLECT(HitReaction) {
  gb::Reflect<HitReaction>("HitReaction")
      .Field("flashColor", &HitReaction::flashColor)
      .Field("flashSeconds", &HitReaction::flashSeconds)
      .Field("knockMetres", &HitReaction::knockMetres)
      .Field("knockSeconds", &HitReaction::knockSeconds)
      .Field("flashLeft", &HitReaction::flashLeft)
      .Field("knockLeft", &HitReaction::knockLeft)
      .Field("knockDirection", &HitReaction::knockDirection);
}
