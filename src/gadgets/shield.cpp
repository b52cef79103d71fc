/*
 * Runs the shield layer as a cycle shared between Update and the animations. When the life
 * component's shieldValue reaches 0, Update plays the break once, counts down a pause and fires
 * the raising trigger. The raising animation then calls ShieldGeneration to refill the layer and
 * Shielded to mark it as up. The real strength lives in Life_Attributes, and shieldValue here is
 * only a copy.
 */
#include "gadgets/shield.h"

#include <string>

#include "combat/life_attributes.h"
#include "engine/log.h"
#include "engine/world.h"
#include "match/match_info.h"
#include "progress/player.h"

namespace {

// The animator parameters this code sets, checked against the controllers at load.
const gb::AnimName kShieldBreak{"Shield", "shieldBreak", gb::AnimName::Trigger};
const gb::AnimName kShieldGen{"Shield", "shieldGen", gb::AnimName::Trigger};
const gb::AnimName kDie{"Shield", "die", gb::AnimName::Trigger};
const gb::AnimName kShielded{"Shield", "shielded", gb::AnimName::Trigger};
const gb::AnimName kGoBackToIdle{"Shield", "goBackToIdle", gb::AnimName::Trigger};

}  // namespace

void Shield::Awake() {
  animator = GetComponent<gb::Animator>();
}

Life_Attributes* Shield::Life() const {
  return GetComponent<Life_Attributes>();
}

// The match is looked up for each sound, so none has to exist when the shield is made.
void Shield::PlaySound(const gb::AudioClip* clip) const {
  if (auto* match = FindObjectOfType<MatchInfo>())
    match->AudioClipPlayer(clip);
}

void Shield::Start() {
  const int level = Player::shieldLvl;
  Life_Attributes* life = Life();
  if (life) {
    // At shield level 2, maximum and current health each gain 20 and the full shield strength
    // gains 30.
    life->maxHP += 10 * level;
    life->hP += 10 * level;
  }
  gb::Log::Info("hpBoost is " + std::to_string(10 * level));
  shieldMaxValue += 15 * level;
  gb::Log::Info("shieldBoos is " + std::to_string(15 * level));
  // Hands over the maximum only. The current shieldValue is left as it is until ShieldGeneration
  // fills it.
  if (life)
    life->shieldMaxValue = shieldMaxValue;
}

void Shield::Update() {
  Life_Attributes* life = Life();
  if (!life)
    return;
  isAlive = life->isAlive;
  shieldValue = life->shieldValue;
  // shieldIsUP keeps a shield that has not been raised yet from playing a break.
  if (life->shieldValue <= 0 && shieldIsUP) {
    if (!shieldBrokenAnim) {
      if (animator)
        animator->SetTrigger(kShieldBreak);
      shieldBrokenAnim = true;
      PlaySound(breakSound);
      gb::Log::Info("Shield Value is " + std::to_string(life->shieldValue));
      shieldIsUP = false;
    }
  } else if (!shieldIsUP && shieldValue <= 0) {
    // Counts only while the layer is down and empty. The trigger does not refill anything itself,
    // so startTimeBtwShield must outlast the animation up to ShieldGeneration, or the trigger
    // fires again.
    if (timeBtwShield <= 0) {
      if (animator)
        animator->SetTrigger(kShieldGen);
      timeBtwShield = startTimeBtwShield;
    } else {
      timeBtwShield -= time().deltaTime;
    }
  }
  // Separate from the shield cycle, so death is noticed whether the layer is up or down.
  if (!isAlive && !dieAnimPlayed) {
    if (animator)
      animator->SetTrigger(kDie);
    dieAnimPlayed = true;
  }
}

// Must come before Shielded. After a break, marking an empty shield as up while shieldBrokenAnim
// is still set would leave Update neither breaking it nor counting down.
void Shield::ShieldGeneration() {
  if (Life_Attributes* life = Life()) {
    life->shieldValue = life->shieldMaxValue;
    gb::Log::Info("Shield Value is " + std::to_string(life->shieldValue));
  }
  shieldBrokenAnim = false;
  PlaySound(raiseSound);
}

void Shield::Shielded() {
  if (animator)
    animator->SetTrigger(kShielded);
  // From here on Update watches for the next break.
  shieldIsUP = true;
}

void Shield::GoBackToIdle() {
  if (animator)
    animator->SetTrigger(kGoBackToIdle);
}

void Shield::BoomByebye() {
  Destroy(&gameObject());
}

GB_REFLECT(Shield) {
  gb::Reflect<Shield>("Shield")
      .Field("timeBtwShield", &Shield::timeBtwShield)
      .Field("startTimeBtwShield", &Shield::startTimeBtwShield)
      .Field("shieldMaxValue", &Shield::shieldMaxValue)
      .Field("animator", &Shield::animator)
      .Field("shieldValue", &Shield::shieldValue)
      .Field("raiseSound", &Shield::raiseSound)
      .Field("breakSound", &Shield::breakSound)
      .Field("shieldBrokenAnim", &Shield::shieldBrokenAnim)
      .Field("isAlive", &Shield::isAlive)
      .Field("dieAnimPlayed", &Shield::dieAnimPlayed)
      .Field("shieldIsUP", &Shield::shieldIsUP)
      .Message("ShieldGeneration", &Shield::ShieldGeneration)
      .Message("Shielded", &Shield::Shielded)
      .Message("GoBackToIdle", &Shield::GoBackToIdle)
      .Message("BoomByebye", &Shield::BoomByebye);
}
