/*
 * Keeps a fighter's hit points and turns changes in them into a flash and, at zero, into death.
 * NormalDamage only lowers the shield or hP; Update compares hP with the value it last saw, starts
 * the flash and clears isAlive. Corrosion lowers hP directly at the end of Update, past defence
 * and shield, so its flash or death shows in the next Update.
 */
#include "combat/life_attributes.h"

#include "combat/hit_reaction.h"
#include "engine/content.h"
#include "engine/haptics.h"
#include "engine/log.h"
#include "engine/trace.h"
#include "engine/world.h"

void Life_Attributes::Awake() {
  rend = GetComponent<gb::SpriteRenderer>();
  if (rend)
    originalColor = rend->color;
}

// oldHP starts equal to hP, so filling up the hit points does not count as a change and cause a
// flash.
void Life_Attributes::Start() {
  hP = maxHP;
  oldHP = maxHP;
}

void Life_Attributes::NormalDamage(int attackPower, gb::GameObject* attacker) {
  if (!isAlive)
    return;
  int damage = attackPower - defense;
  // With defence 10, an attack of 11 leaves 1 and one of 5 leaves -5; both become 2, so no defence
  // makes a fighter immune.
  if (damage <= 1) {
    gb::Log::Info("We adjusted damage for you");
    damage = 2;
  }
  // Comes before the shield test, so a soaked hit also flashes and knocks the fighter.
  if (auto* reaction = GetComponent<HitReaction>())
    reaction->Hit(attacker);
  // Nothing spills over to hP: a shield at 1 that meets 20 damage drops to -19, and the next hit
  // goes to hP.
  if (hasShield && shieldValue >= 1) {
    shieldValue -= damage;
    gb::TraceEvent(
        world(), "hit",
        {{"name", gameObject().name()}, {"amount", damage}, {"hP", hP}, {"shield", shieldValue}});
    return;
  }
  hP -= damage;
  gb::TraceEvent(world(), "hit", {{"name", gameObject().name()}, {"amount", damage}, {"hP", hP}});
}

void Life_Attributes::Update() {
  if (hP != oldHP) {
    // Restarted on every change, heals included, so the flash ends 0.3 s after the last one.
    StopRoutine("HarmFlash");
    StartRoutine("HarmFlash");
    oldHP = hP;
  }
  // isAlive is cleared first and never set again here, so the buzz comes once per death. Until
  // this runs, further hits still land and can push hP further below zero.
  if (hP <= 0 && isAlive) {
    isAlive = false;
    // A light buzz for a kill: shorter and softer than a blow the picture shakes for.
    const gb::Content* content = world().content();
    if (auto* haptics = world().service<gb::Haptics>();
        haptics && content && gameObject().layer() == content->project().LayerByName("Enemy"))
      haptics->Pulse(0.06f, 0.3f);
  }
  if (corrosiveCounter >= 1) {
    // The timer runs down only while ticks remain. It starts at 0, so the first tick ever comes at
    // once; a later dose first waits out what the last tick left.
    if (timeBtwCorrosion <= 0) {
      corrosiveCounter -= 1;
      // The cast drops the fraction: a maxHP of 50 gives 2.5, so a tick takes 2.
      hP -= static_cast<int>(static_cast<float>(maxHP) * 0.05f);
      timeBtwCorrosion = startTimeBtwCorrosion;
    } else {
      timeBtwCorrosion -= time().deltaTime;
    }
  }
}

gb::Routine Life_Attributes::HarmFlash() {
  if (rend)
    rend->color = harmColor;
  co_await gb::Wait{0.3f};
  // Uses the colour saved in Awake; reading it when a flash starts would pick up harmColor if one
  // flash cut into another.
  if (rend)
    rend->color = originalColor;
}

GB_REFLECT(Life_Attributes) {
  gb::Reflect<Life_Attributes>("Life_Attributes")
      .Field("maxHP", &Life_Attributes::maxHP)
      .Field("hP", &Life_Attributes::hP)
      .Field("defense", &Life_Attributes::defense)
      .Field("corrosiveCounter", &Life_Attributes::corrosiveCounter)
      .Field("isAlive", &Life_Attributes::isAlive)
      .Field("hasShield", &Life_Attributes::hasShield)
      .Field("shieldMaxValue", &Life_Attributes::shieldMaxValue)
      .Field("shieldValue", &Life_Attributes::shieldValue)
      .Field("harmColor", &Life_Attributes::harmColor)
      .Field("timeBtwCorrosion", &Life_Attributes::timeBtwCorrosion)
      .Field("startTimeBtwCorrosion", &Life_Attributes::startTimeBtwCorrosion)
      .Field("oldHP", &Life_Attributes::oldHP)
      .Field("originalColor", &Life_Attributes::originalColor)
      .Routine("HarmFlash", &Life_Attributes::HarmFlash);
}
