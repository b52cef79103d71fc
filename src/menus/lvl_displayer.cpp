/*
 * Draws experience and level from Player and reacts when they change. Update eases the bar toward
 * the current experience and compares levels; a difference starts the LevelUp routine, which fires
 * the two animators in turn. The number on the badge lags on purpose: levelToDisplay changes only
 * when NewLevel is called, not when Update notices the gain.
 */
#include "menus/lvl_displayer.h"

#include <algorithm>

#include "engine/log.h"
#include "menus/data_displayer.h"
#include "progress/player.h"

namespace {

// The animator parameters this code sets, checked against the controllers at load.
const gb::AnimName kShot{"LvlDisplayer", "shot", gb::AnimName::Trigger};

}  // namespace

void LvlDisplayer::Awake() {
  expToDisplay = oldExp = Player::experience;
  dataDisplayer = GetComponent<DataDisplayer>();
}

// Both levels start equal to the player's, so opening the menu plays no level-up; only a later
// change does.
void LvlDisplayer::Start() {
  levelToDisplay = oldLevel = Player::playerLevel;
}

void LvlDisplayer::Update() {
  if (oldExp == Player::experience) {
    expToDisplay = Player::experience;
  } else {
    // Each tick closes a share of the gap: from 100 toward 200 at barSpeed 0.1 the bar goes to
    // 110, then 119. oldExp keeps its old value until the target is reached, which keeps this
    // branch running.
    expToDisplay += (Player::experience - expToDisplay) * std::clamp(barSpeed, 0.0f, 1.0f);
    if (expToDisplay == Player::experience)
      oldExp = expToDisplay;
  }
  // The check avoids a division by zero; the bar is then empty.
  if (gb::UiImage* bar = barImage.get())
    bar->fillAmount = Player::expToLevel > 0 ? expToDisplay / Player::expToLevel : 0.0f;
  if (gb::UiText* label = levelText.get())
    label->text = gb::FormatDecimal(levelToDisplay);
  if (oldLevel != Player::playerLevel) {
    // Recorded before the routine starts, or the next tick would see the same difference and start
    // it again.
    oldLevel = Player::playerLevel;
    // A level gained during a running sequence restarts it instead of running two at once.
    StopRoutine("LevelUp");
    StartRoutine("LevelUp");
    gb::Log::Info("oldLevel was different from playerLevel");
  }
}

gb::Routine LvlDisplayer::LevelUp() {
  co_await gb::Wait{0.6f};
  if (gb::Animator* board = barBoardAnim.get())
    board->SetTrigger(kShot);
  if (DataDisplayer* sound = dataDisplayer.get())
    sound->PlayASoundForUs(levelUpClip, 0.5f);
  co_await gb::Wait{0.3f};
  if (gb::Animator* badge = badgeAnimator.get())
    badge->SetTrigger(kShot);
}

void LvlDisplayer::NewLevel() {
  levelToDisplay = Player::playerLevel;
}

GB_REFLECT(LvlDisplayer) {
  gb::Reflect<LvlDisplayer>("LvlDisplayer")
      .Field("levelText", &LvlDisplayer::levelText)
      .Field("badgeAnimator", &LvlDisplayer::badgeAnimator)
      .Field("barBoardAnim", &LvlDisplayer::barBoardAnim)
      .Field("barImage", &LvlDisplayer::barImage)
      .Field("barSpeed", &LvlDisplayer::barSpeed)
      .Field("expToDisplay", &LvlDisplayer::expToDisplay)
      .Field("oldExp", &LvlDisplayer::oldExp)
      .Field("levelToDisplay", &LvlDisplayer::levelToDisplay)
      .Field("oldLevel", &LvlDisplayer::oldLevel)
      .Field("levelUpClip", &LvlDisplayer::levelUpClip)
      .Message("NewLevel", &LvlDisplayer::NewLevel)
      .Routine("LevelUp", &LvlDisplayer::LevelUp);
}
