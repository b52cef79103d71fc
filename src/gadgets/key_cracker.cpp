/*
 * Handles the health, death and paid upgrades and repairs of a placed key cracker. Start adds
 * health for the player's level and remembers the match object. Each Update then refreshes
 * isAlive, fires the death trigger once and redraws the buttons. The button handlers use the same
 * CanUpgrade and CanRepair tests that enable the buttons, then take the chips from the match,
 * change the life component and redraw. Removal is left to BoomByebye, an animation event.
 */
#include "gadgets/key_cracker.h"

#include <algorithm>
#include <string>

#include "combat/life_attributes.h"
#include "engine/log.h"
#include "engine/text.h"
#include "engine/world.h"
#include "match/match_info.h"
#include "progress/player.h"

namespace {

// The animator parameters this code sets, checked against the controllers at load.
const gb::AnimName kDies{"KeyCracker", "Dies", gb::AnimName::Trigger};
const gb::AnimName kTransmit{"KeyCracker", "Transmit", gb::AnimName::Trigger};
const gb::AnimName kUpgraded{"KeyCracker", "Upgraded", gb::AnimName::Trigger};
const gb::AnimName kRepaired{"KeyCracker", "Repaired", gb::AnimName::Trigger};
const gb::AnimName kBackToIdle{"KeyCracker", "BackToIdle", gb::AnimName::Trigger};
const gb::TextId kLevel{"Lv {level}"};
}  // namespace

void KeyCracker::Start() {
  const int level = Player::playerLevel;
  if (Life_Attributes* life = Life()) {
    // Maximum and current health rise together, so the gadget does not start damaged: at level 3
    // both gain 48, and 100 of 100 becomes 148 of 148.
    life->maxHP += 16 * level;
    life->hP += 16 * level;
  }
  // Only the match's game object is kept; Match() fetches the component from it on each call.
  if (auto* match = FindObjectOfType<MatchInfo>())
    gameConsole = &match->gameObject();
  animator = GetComponent<gb::Animator>();
  ShowButtons();
}

void KeyCracker::Update() {
  const Life_Attributes* life = Life();
  // A missing life component counts as dead, which also starts the death animation.
  isAlive = life && life->isAlive;
  if (!isAlive && !deadAnimationplayed) {
    if (animator)
      animator->SetTrigger(kDies);
    // Set even without an animator, because ShowButtons hides the button canvas by this flag.
    deadAnimationplayed = true;
  }
  // Runs after isAlive is refreshed, and every frame, since chips and health also change outside
  // this class.
  ShowButtons();
}

// Null when Start found no match; the key cracker then plays no sounds and can be neither upgraded
// nor repaired.
MatchInfo* KeyCracker::Match() const {
  return gameConsole ? gameConsole->GetComponent<MatchInfo>() : nullptr;
}

Life_Attributes* KeyCracker::Life() const {
  return GetComponent<Life_Attributes>();
}

bool KeyCracker::CanUpgrade() const {
  const MatchInfo* match = Match();
  // Exactly the cost is enough: 30 chips buy an upgrade priced at 30 and leave 0.
  return isAlive && match && match->chips >= upgradeCost;
}

bool KeyCracker::CanRepair() const {
  const MatchInfo* match = Match();
  const Life_Attributes* life = Life();
  // A repair at full health would spend chips for nothing.
  return isAlive && match && life && match->chips >= repairCost && life->hP < life->maxHP;
}

void KeyCracker::ShowButtons() {
  // The canvas is only ever hidden here, not shown again, and activeSelf keeps this from repeating
  // every frame.
  if (buttons && buttons->activeSelf() && deadAnimationplayed)
    buttons->SetActive(false);
  if (upgradeButton)
    upgradeButton->interactable = CanUpgrade();
  if (repairButton)
    repairButton->interactable = CanRepair();
  if (upgradeCostText)
    upgradeCostText->text = std::to_string(upgradeCost);
  if (repairCostText)
    repairCostText->text = std::to_string(repairCost);
  if (levelText)
    levelText->text = gb::Tr(world(), kLevel, {{"level", std::to_string(objectLevel)}});
}

void KeyCracker::TransmitAnimation() {
  if (animator)
    animator->SetTrigger(kTransmit);
  PlaySound(transmitSound);
}

// Both buttons spend their price, so exactly the price is enough, as for a capsule: a guard
// that only compared the chips would let the player repair and upgrade endlessly.
void KeyCracker::UpgradeBut() {
  // Tested again at the press, because chips may have changed since the buttons were last drawn.
  // Passing also proves that Match() is not null below.
  if (!CanUpgrade())
    return;
  Match()->chips -= upgradeCost;
  objectLevel += 1;
  if (Life_Attributes* life = Life()) {
    life->maxHP += 30;
    // The upgrade heals 30 but does not fill up: 80 of 100 becomes 110 of 130. The cap matters
    // only if health was already above the old maximum.
    life->hP = std::min(life->hP + 30, life->maxHP);
  }
  // Raised after paying, so the upgrades cost 30, 40 and 50 in turn, 120 chips to go from level 1
  // to 4.
  upgradeCost += 10;
  gb::Log::Info("A KC was upgraded to level " + std::to_string(objectLevel));
  if (animator)
    animator->SetTrigger(kUpgraded);
  PlaySound(upgradeSound);
  ShowButtons();
}

void KeyCracker::RepairBut() {
  // CanRepair has checked both the match and the life component, so the pointers below need no
  // test of their own.
  if (!CanRepair())
    return;
  Match()->chips -= repairCost;
  Life_Attributes* life = Life();
  // The price does not depend on the damage: one missing point costs as much as a hundred.
  life->hP = life->maxHP;
  if (animator)
    animator->SetTrigger(kRepaired);
  PlaySound(repairSound);
  // Shows the result at once; at full health the repair button goes dead.
  ShowButtons();
}

void KeyCracker::BackToIdle() {
  if (animator)
    animator->SetTrigger(kBackToIdle);
}

void KeyCracker::BoomByebye() {
  Destroy(&gameObject());
}

void KeyCracker::PlaySound(const gb::AudioClip* clip) const {
  if (MatchInfo* match = Match())
    match->AudioClipPlayer(clip);
}

GB_REFLECT(KeyCracker) {
  gb::Reflect<KeyCracker>("KeyCracker")
      .Field("isAlive", &KeyCracker::isAlive)
      .Field("animator", &KeyCracker::animator)
      .Field("deadAnimationplayed", &KeyCracker::deadAnimationplayed)
      .Field("objectLevel", &KeyCracker::objectLevel)
      .Field("upgradeCost", &KeyCracker::upgradeCost)
      .Field("repairCost", &KeyCracker::repairCost)
      .Field("gameConsole", &KeyCracker::gameConsole)
      .Field("upgradeButton", &KeyCracker::upgradeButton)
      .Field("repairButton", &KeyCracker::repairButton)
      .Field("upgradeCostText", &KeyCracker::upgradeCostText)
      .Field("repairCostText", &KeyCracker::repairCostText)
      .Field("levelText", &KeyCracker::levelText)
      .Field("buttons", &KeyCracker::buttons)
      .Field("transmitSound", &KeyCracker::transmitSound)
      .Field("upgradeSound", &KeyCracker::upgradeSound)
      .Field("repairSound", &KeyCracker::repairSound)
      .Message("TransmitAnimation", &KeyCracker::TransmitAnimation)
      .Message("UpgradeBut", &KeyCracker::UpgradeBut)
      .Message("RepairBut", &KeyCracker::RepairBut)
      .Message("BackToIdle", &KeyCracker::BackToIdle)
      .Message("BoomByebye", &KeyCracker::BoomByebye);
}
