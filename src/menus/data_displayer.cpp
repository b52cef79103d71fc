/*
 * Animates two counters toward Player's gold and moonstones, refreshes the five upgrade tracks
 * each frame and carries out purchases. TrackOf bundles references to Player's static fields, so
 * the labels and Upgrade work on the same live values. CanUpgrade decides both whether a button is
 * open and whether a purchase goes through. A purchase changes Player at once, the gold counter
 * catches up over the following frames, and the save comes after a delay.
 */
#include "menus/data_displayer.h"

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "progress/data2_save.h"
#include "progress/player.h"
#include "progress/progress_limits.h"

// The result holds references, so writing to t.level or t.goldToLevel changes Player itself. Track
// 1 has no case of its own: it and every number outside 2 to 5 give plasma. The last value in each
// list is medallionGrowth.
UpgradeTrack TrackOf(int track) {
  switch (track) {
    case 2:
      return {Player::defensedLvl, Player::defenseMedallionsInHand,
              Player::defenseMedallionsToLevel, Player::defenseGoldToLevel, 2};
    case 3:
      return {Player::healthLvl, Player::healthMedallionsInHand, Player::healthMedallionsToLevel,
              Player::healthGoldToLevel, 2};
    case 4:
      return {Player::turretLvl, Player::turretMedallionsInHand, Player::turretMedallionsToLevel,
              Player::turretGoldToLevel, 3};
    case 5:
      return {Player::shieldLvl, Player::shieldMedallionsInHand, Player::shieldMedallionsToLevel,
              Player::shieldGoldToLevel, 3};
    default:
      return {Player::plasmaLvl, Player::plasmaMedallionsInHand, Player::plasmaMedallionsToLevel,
              Player::plasmaGoldToLevel, 2};
  }
}

bool CanUpgrade(const UpgradeTrack& t) {
  return t.medallionsInHand >= t.medallionsToLevel && Player::gold >= t.goldToLevel;
}

// The cast drops the fraction: 250 gives 275, and 275 gives 302 because 27.5 becomes 27. A price
// from 0 to 9 stays as it is, since its tenth truncates to 0.
int NextGoldPrice(int price) {
  // The product is taken in single precision: 10 × 0.1f is just above 1 and grows by 1.
  return price + static_cast<int>(static_cast<float>(price) * 0.1f);
}

namespace {

// One step of a counter toward its target. Near a large target (above about a million) a
// step can be smaller than the float's resolution and would leave the counter stuck one short
// of the true value for good: a step that cannot move lands on the target.
float Step(float from, float to, float t) {
  // The clamp keeps a step from overshooting or moving away from the target. From 0 toward 100
  // with t = 0.1 the values are 10, then 19, then 27.1. With t = 0 the counter stands still, which
  // is why the landing rule below asks for t > 0.
  const float next = from + (to - from) * std::clamp(t, 0.0f, 1.0f);
  return next == from && t > 0 ? to : next;
}

const gb::Color kEnough{0.35f, 0.82f, 0.42f, 1};
const gb::Color kGold{1.0f, 0.82f, 0.29f, 1};
const gb::Color kShort{0.88f, 0.29f, 0.37f, 1};

void Show(gb::UiText* label, long long value) {
  if (label)
    label->text = gb::FormatDecimal(value);
}

}  // namespace

void DataDisplayer::Awake() {
  data2Save = GetComponent<Data2Save>();
  audioSource = GetComponent<gb::AudioSource>();
}

void DataDisplayer::Update() {
  CountGold();
  CountMoonStones();
  ShowTrack(TrackOf(1), plasmaLevel.get(), plasmaMedsInHand.get(), plasmaMedsToLevel.get(),
            plasmaGoldToLevel.get(), plasmaUpgradeBut.get());
  ShowTrack(TrackOf(2), defenseLevel.get(), defenseMedsInHand.get(), defenseMedsToLevel.get(),
            defenseGoldToLevel.get(), defenseUpgradeBut.get());
  ShowTrack(TrackOf(3), healthLevel.get(), healthMedsInHand.get(), healthMedsToLevel.get(),
            healthGoldToLevel.get(), healthUpgradeBut.get());
  ShowTrack(TrackOf(4), turretLevel.get(), turretMedsInHand.get(), turretMedsToLevel.get(),
            turretGoldToLevel.get(), turretUpgradeBut.get());
  ShowTrack(TrackOf(5), shieldLevel.get(), shieldMedsInHand.get(), shieldMedsToLevel.get(),
            shieldGoldToLevel.get(), shieldUpgradeBut.get());
}

// Player::oldGold is the amount the counter last settled on; a difference from Player::gold means
// an animation is running. While the two are equal, the running float is reset to the exact
// amount, so the next change starts from there.
void DataDisplayer::CountGold() {
  if (Player::gold == Player::oldGold) {
    displayedGold = Player::gold;
    floatDisplayGold = static_cast<float>(Player::gold);
  } else {
    // The number shown is taken before the float moves, so it trails by one frame. Going from 100
    // to 110 at speed 0.1, the first frame still shows 100 while the float moves to 101. When the
    // amount falls, truncation settles it earlier: a target of 100 is reached once the float is
    // below 100.7.
    floatGold = static_cast<float>(Player::gold);
    // Settles once the running value is within 0.3 below the target.
    displayedGold = static_cast<int>(floatDisplayGold + 0.3f);
    floatDisplayGold = Step(floatDisplayGold, floatGold, numberChangeSpeed);
    // Storing the settled amount sends the next frame into the equal branch, so the log line
    // appears once per settled change and not on each frame.
    if (displayedGold == Player::gold) {
      Player::oldGold = displayedGold;
      gb::Log::Info("Gold = " + std::to_string(Player::gold));
    }
  }
  if (gb::UiText* label = goldNumber.get())
    label->text = gb::FormatGrouped(displayedGold);
}

// Works like CountGold, with Player::oldMoonStone as the settled mark, but logs nothing.
void DataDisplayer::CountMoonStones() {
  if (Player::moonstone == Player::oldMoonStone) {
    displayedMoonStone = Player::moonstone;
    floatDisplayedMS = static_cast<float>(Player::moonstone);
  } else {
    floatMoonStone = static_cast<float>(Player::moonstone);
    displayedMoonStone = static_cast<int>(floatDisplayedMS + 0.3f);
    floatDisplayedMS = Step(floatDisplayedMS, floatMoonStone, numberChangeSpeed);
    if (displayedMoonStone == Player::moonstone)
      Player::oldMoonStone = displayedMoonStone;
  }
  if (gb::UiText* label = moonStoneNumber.get())
    label->text = gb::FormatGrouped(displayedMoonStone);
}

// Runs every frame for each track, so interactable follows the current amounts and a value set
// elsewhere lasts only until the next Update. Null labels and buttons are skipped. Medallions and
// price are coloured by separate tests, so one can be red while the other is not.
void DataDisplayer::ShowTrack(const UpgradeTrack& t, gb::UiText* level, gb::UiText* inHand,
                              gb::UiText* toLevel, gb::UiText* price, gb::UiButton* button) {
  if (button)
    button->interactable = CanUpgrade(t);
  // What is short shows red, so a closed button says why.
  if (inHand)
    inHand->color = t.medallionsInHand >= t.medallionsToLevel ? kEnough : kShort;
  if (price)
    price->color = Player::gold >= t.goldToLevel ? kGold : kShort;
  Show(level, t.level);
  Show(inHand, t.medallionsInHand);
  Show(toLevel, t.medallionsToLevel);
  Show(price, t.goldToLevel);
}

void DataDisplayer::PlayASoundForUs(const gb::AudioClip* clip, float volume) {
  if (gb::AudioSource* source = audioSource.get())
    source->PlayOneShot(clip, volume);
}

void DataDisplayer::Upgrade(const UpgradeTrack& t) {
  // Checked again although ShowTrack closes the button: that happens only in Update, so a second
  // press could arrive before the button reflects the first. Without this test the medallions or
  // gold could go below zero.
  if (!CanUpgrade(t))
    return;
  PlayASoundForUs(upgradeClip, 0.6f);
  t.level = AddClamped(t.level, 1);
  // Each purchase is worth the same 2 experience, whatever the track or its level.
  Player::experience += 2.0f;
  // Payment has to come before the two needs are raised, because t refers to the live values. With
  // 300 gold and a price of 250, 50 gold is left and the next price is 275; in the reverse order
  // this purchase would cost 275.
  t.medallionsInHand -= t.medallionsToLevel;
  Player::gold -= t.goldToLevel;
  t.goldToLevel = NextGoldPrice(t.goldToLevel);
  AddToAmount(t.medallionsToLevel, t.medallionGrowth);
  if (Data2Save* mirror = data2Save.get())
    mirror->MarkSavePending();
  // The pending mark above is set at once, while the save itself waits. The routine is started
  // anew for each purchase.
  StartRoutine(SaveProgressWithDelay());
}

gb::Routine DataDisplayer::SaveProgressWithDelay() {
  co_await gb::Wait{2.0f};
  // The handle is resolved after the wait, so no raw pointer is kept across the suspension, and an
  // empty handle simply means no save.
  if (Data2Save* mirror = data2Save.get())
    mirror->SaveProgress();
}

GB_REFLECT(DataDisplayer) {
  // The private running values of both counters are registered too, next to the public fields. The
  // five messages are the named entry points that lead to Upgrade.
  gb::Reflect<DataDisplayer>("DataDisplayer")
      .Field("goldNumber", &DataDisplayer::goldNumber)
      .Field("moonStoneNumber", &DataDisplayer::moonStoneNumber)
      .Field("displayedGold", &DataDisplayer::displayedGold)
      .Field("floatDisplayGold", &DataDisplayer::floatDisplayGold)
      .Field("floatGold", &DataDisplayer::floatGold)
      .Field("displayedMoonStone", &DataDisplayer::displayedMoonStone)
      .Field("floatDisplayedMS", &DataDisplayer::floatDisplayedMS)
      .Field("floatMoonStone", &DataDisplayer::floatMoonStone)
      .Field("numberChangeSpeed", &DataDisplayer::numberChangeSpeed)
      .Field("upgradeClip", &DataDisplayer::upgradeClip)
      .Field("plasmaLevel", &DataDisplayer::plasmaLevel)
      .Field("plasmaMedsInHand", &DataDisplayer::plasmaMedsInHand)
      .Field("plasmaMedsToLevel", &DataDisplayer::plasmaMedsToLevel)
      .Field("plasmaGoldToLevel", &DataDisplayer::plasmaGoldToLevel)
      .Field("plasmaUpgradeBut", &DataDisplayer::plasmaUpgradeBut)
      .Field("defenseLevel", &DataDisplayer::defenseLevel)
      .Field("defenseMedsInHand", &DataDisplayer::defenseMedsInHand)
      .Field("defenseMedsToLevel", &DataDisplayer::defenseMedsToLevel)
      .Field("defenseGoldToLevel", &DataDisplayer::defenseGoldToLevel)
      .Field("defenseUpgradeBut", &DataDisplayer::defenseUpgradeBut)
      .Field("healthLevel", &DataDisplayer::healthLevel)
      .Field("healthMedsInHand", &DataDisplayer::healthMedsInHand)
      .Field("healthMedsToLevel", &DataDisplayer::healthMedsToLevel)
      .Field("healthGoldToLevel", &DataDisplayer::healthGoldToLevel)
      .Field("healthUpgradeBut", &DataDisplayer::healthUpgradeBut)
      .Field("turretLevel", &DataDisplayer::turretLevel)
      .Field("turretMedsInHand", &DataDisplayer::turretMedsInHand)
      .Field("turretMedsToLevel", &DataDisplayer::turretMedsToLevel)
      .Field("turretGoldToLevel", &DataDisplayer::turretGoldToLevel)
      .Field("turretUpgradeBut", &DataDisplayer::turretUpgradeBut)
      .Field("shieldLevel", &DataDisplayer::shieldLevel)
      .Field("shieldMedsInHand", &DataDisplayer::shieldMedsInHand)
      .Field("shieldMedsToLevel", &DataDisplayer::shieldMedsToLevel)
      .Field("shieldGoldToLevel", &DataDisplayer::shieldGoldToLevel)
      .Field("shieldUpgradeBut", &DataDisplayer::shieldUpgradeBut)
      .Message("PlasmaUpgradeButton", &DataDisplayer::PlasmaUpgradeButton)
      .Message("DefUpgradeButton", &DataDisplayer::DefUpgradeButton)
      .Message("HealthUpgradeButton", &DataDisplayer::HealthUpgradeButton)
      .Message("TurretUpgradeButton", &DataDisplayer::TurretUpgradeButton)
      .Message("ShieldUpgradeButton", &DataDisplayer::ShieldUpgradeButton)
      .Routine("SaveProgressWithDelay", &DataDisplayer::SaveProgressWithDelay);
}
