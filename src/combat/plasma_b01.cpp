/*
 * Flies a bullet straight ahead and ends it once, on a hit or after 3 s. Both endings set crashed,
 * which blocks the other one and any further damage, and start BulletVanish. That routine waits,
 * stops the flight and triggers the crash animation, but leaves the object in place; BoomByebye is
 * what destroys it.
 */
#include "combat/plasma_b01.h"

#include <string>

#include "combat/life_attributes.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "match/match_info.h"

namespace {

// The animator parameters this code sets, checked against the controllers at load.
const gb::AnimName kCrash{"PlasmaB01", "crash", gb::AnimName::Trigger};
const gb::AnimName kFloat{"PlasmaB01", "Float", gb::AnimName::Trigger};

}  // namespace

void PlasmaB01::PlaySound(const gb::AudioClip* clip) {
  if (auto* match = FindObjectOfType<MatchInfo>())
    match->AudioClipPlayer(clip);
}

void PlasmaB01::Awake() {
  PlaySound(shootSound);
  animator = GetComponent<gb::Animator>();
  ++sortCounter;
  if (auto* sprite = GetComponent<gb::SpriteRenderer>())
    sprite->order = sortCounter;
  // The wrap keeps the drawing order from growing without end. The sprite has already taken its
  // order, so 60 is still used; the counter then falls to 1 and the next increment gives 2.
  if (sortCounter >= 60)
    sortCounter = 1;
}

// moveRight is read here and not again, so it must be set before Start. The turn also steers the
// flight, since FixedUpdate moves along the bullet's own x axis.
void PlasmaB01::Start() {
  Invoke("LimittedLife", 3);
  transform().SetLocalEulerAngles(moveRight ? gb::Vec3{0, 0, 0} : gb::Vec3{0, -180, 0});
}

void PlasmaB01::FixedUpdate() {
  if (canMove)
    transform().Translate({moveSpeed * time().deltaTime, 0, 0});
}

void PlasmaB01::OnTriggerEnter2D(gb::Collider2D& other) {
  // The bullet can touch more colliders while it waits to vanish; this keeps it to one victim.
  if (crashed)
    return;
  gb::GameObject& victim = other.gameObject();
  const int layer = victim.layer();
  if (layer == enemyLayerId01 || layer == enemyLayerId02) {
    // The bullet itself is passed as the attacker, so a HitReaction knocks the victim away from
    // the bullet, not from whoever fired it. A victim without a life is logged, and the bullet
    // still ends on it.
    if (auto* life = victim.GetComponent<Life_Attributes>())
      life->NormalDamage(attackPower, &gameObject());
    else
      gb::Log::Warning("Bullet hit " + victim.name() + ", which has no Life_Attributes");
    gb::Log::Info("Bullet attacked " + victim.name() + " with " + std::to_string(attackPower) +
                  " of attackPower");
  } else if (layer == wallLayerId || layer == floorLayerId) {
    gb::Log::Info("Bullet crashed against a wall");
  } else {
    // Other layers are passed through: crashed stays false and the bullet flies on.
    return;
  }
  StartRoutine(BulletVanish());
  PlaySound(hit);
  crashed = true;
}

// Ends a bullet that met nothing, without the hit sound. Setting crashed also means that a fighter
// touched during the vanish delay takes no damage.
void PlasmaB01::LimittedLife() {
  if (crashed)
    return;
  crashed = true;
  StartRoutine(BulletVanish());
  gb::Log::Info("Life For Bullet Ended");
}

gb::Routine PlasmaB01::BulletVanish() {
  // canMove is still set during the wait, so the bullet travels on a little: at 10 m/s a delay of
  // 0.05 s carries it about 0.5 m past the point of contact.
  co_await gb::Wait{vanishDelay};
  canMove = false;
  if (animator)
    animator->SetTrigger(kCrash);
}

void PlasmaB01::BulletFloat() {
  if (animator)
    animator->SetTrigger(kFloat);
}

void PlasmaB01::BoomByebye() {
  Destroy(&gameObject());
}

GB_REFLECT(PlasmaB01) {
  gb::Reflect<PlasmaB01>("PlasmaB01")
      .Field("moveSpeed", &PlasmaB01::moveSpeed)
      .Field("moveRight", &PlasmaB01::moveRight)
      .Field("attackPower", &PlasmaB01::attackPower)
      .Field("vanishDelay", &PlasmaB01::vanishDelay)
      .Field("crashed", &PlasmaB01::crashed)
      .Field<gb::AsLayer>("enemyLayerId01", &PlasmaB01::enemyLayerId01)
      .Field<gb::AsLayer>("enemyLayerId02", &PlasmaB01::enemyLayerId02)
      .Field<gb::AsLayer>("wallLayerId", &PlasmaB01::wallLayerId)
      .Field<gb::AsLayer>("floorLayerId", &PlasmaB01::floorLayerId)
      .Field("canMove", &PlasmaB01::canMove)
      .Field("shootSound", &PlasmaB01::shootSound)
      .Field("hit", &PlasmaB01::hit)
      .Message("LimittedLife", &PlasmaB01::LimittedLife)
      .Message("BulletFloat", &PlasmaB01::BulletFloat)
      .Message("BoomByebye", &PlasmaB01::BoomByebye)
      .Routine("BulletVanish", &PlasmaB01::BulletVanish);
}
