/*
 * Turns a placed turret towards enemies and fires at them on a timer. Outside match events, Update
 * calls Detect, which looks ahead first and behind second: an enemy ahead advances ShotTimer, one
 * behind flips lookRight. ShotTimer only starts the shot animation, and the projectile is made
 * when that animation calls Shot.
 */
#include "gadgets/turret.h"

#include <string>

#include "combat/life_attributes.h"
#include "combat/plasma_b01.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/world.h"
#include "match/match_info.h"
#include "progress/player.h"

namespace {

// The animator parameters this code sets, checked against the controllers at load.
const gb::AnimName kDie{"Turret", "die", gb::AnimName::Trigger};
const gb::AnimName kTurn{"Turret", "turn", gb::AnimName::Trigger};
const gb::AnimName kShot{"Turret", "shot", gb::AnimName::Trigger};
const gb::AnimName kBackToIdle{"Turret", "BackToIdle", gb::AnimName::Trigger};

}  // namespace

void Turret::Awake() {
  animator = GetComponent<gb::Animator>();
}

void Turret::Start() {
  const int level = Player::turretLvl;
  if (Life_Attributes* life = Life()) {
    // At turret level 3 this gives 18 more health, 3 more defence and, below, 12 more attack
    // power.
    life->maxHP += 6 * level;
    life->hP += 6 * level;
    life->defense += level;
  }
  attackPower += 4 * level;
}

Life_Attributes* Turret::Life() const {
  return GetComponent<Life_Attributes>();
}

void Turret::Update() {
  // Applied before Detect, so after a flip the child points have turned with the body by the time
  // the rays start from them.
  transform().SetLocalEulerAngles(lookRight ? gb::Vec3{0, 0, 0} : gb::Vec3{0, -180, 0});
  // The shot timer is advanced only through Detect, so it stands still during an event as well.
  if (!MatchInfo::eventIsOn)
    Detect();
  const Life_Attributes* life = Life();
  // Without a life component the turret counts as dead.
  isAlive = life && life->isAlive;
  // Detection and shooting go on until the death animation removes the turret.
  if (!isAlive && !deadAnimationPlayed) {
    if (animator)
      animator->SetTrigger(kDie);
    deadAnimationPlayed = true;
  }
}

void Turret::Detect() {
  // The rays use world directions, so the sign has to follow lookRight: 1 is right, -1 is left.
  const float ahead = lookRight ? 1.0f : -1.0f;
  const gb::Vec2 front = (cannon ? cannon->transform() : transform()).position().xy();
  if (gb::RaycastHit2D hit = gb::Physics2D::Raycast(world(), front, {ahead, 0}, kSight, enemy)) {
    gb::Log::Info(gameObject().name() + " has detected enemy " + hit.gameObject->name());
    // Returning here gives the front priority: with enemies on both sides the turret keeps its
    // facing and goes on shooting.
    ShotTimer();
    return;
  }
  const gb::Vec2 back = (backDetection ? backDetection->transform() : transform()).position().xy();
  // The new facing shows at the next frame tick, and the front ray then finds the enemy.
  if (gb::Physics2D::Raycast(world(), back, {-ahead, 0}, kSight, enemy)) {
    lookRight = !lookRight;
    if (animator)
      animator->SetTrigger(kTurn);
  }
}

// Time passes only while an enemy is in front. If it leaves with 0.4 s to go, the next one is shot
// at after those 0.4 s, not at once.
void Turret::ShotTimer() {
  if (timeBtwAttack <= 0) {
    if (animator)
      animator->SetTrigger(kShot);
    timeBtwAttack = startTimeBtwAttack;
  } else {
    timeBtwAttack -= time().deltaTime;
  }
}

// Facing and power are read when the animation event fires, not when ShotTimer set the trigger.
void Turret::Shot() {
  const gb::Vec3 muzzle = (cannon ? cannon->transform() : transform()).position();
  gb::GameObject* shot = Instantiate(bullet01, muzzle);
  if (!shot)
    return;
  // The fresh shot gets its values from this turret; a template without PlasmaB01 keeps its own.
  if (auto* plasma = shot->GetComponent<PlasmaB01>()) {
    plasma->attackPower = attackPower;
    plasma->moveRight = lookRight;
    plasma->enemyLayerId01 = enemyLayerId01;
    plasma->enemyLayerId02 = enemyLayerId02;
  }
}

void Turret::GoBackToIdle() {
  if (animator)
    animator->SetTrigger(kBackToIdle);
}

// Ends detection and shooting too, since both run from this component.
void Turret::BoomByebye() {
  Destroy(&gameObject());
}

GB_REFLECT(Turret) {
  gb::Reflect<Turret>("Turret")
      .Field("lookRight", &Turret::lookRight)
      .Field("attackPower", &Turret::attackPower)
      .Field("isAlive", &Turret::isAlive)
      .Field("animator", &Turret::animator)
      .Field("bullet01", &Turret::bullet01)
      .Field("timeBtwAttack", &Turret::timeBtwAttack)
      .Field("startTimeBtwAttack", &Turret::startTimeBtwAttack)
      .Field("enemy", &Turret::enemy)
      .Field("cannon", &Turret::cannon)
      .Field("backDetection", &Turret::backDetection)
      .Field<gb::AsLayer>("enemyLayerId01", &Turret::enemyLayerId01)
      .Field<gb::AsLayer>("enemyLayerId02", &Turret::enemyLayerId02)
      .Field("deadAnimationPlayed", &Turret::deadAnimationPlayed)
      .Message("Shot", &Turret::Shot)
      .Message("GoBackToIdle", &Turret::GoBackToIdle)
      .Message("BoomByebye", &Turret::BoomByebye);
}
