/*
 * Steps through the zone screens and opens the panel of the one shown. The arrows only change
 * screenCounter; Update passes it to the animator and decides whether the go button can be
 * pressed. GoButton swaps the main screen for a zone's panel, and BackButton reverses that.
 */
#include "menus/zone_selection_manager.h"

#include "progress/player.h"

namespace {

// The flags count from 0, so index 8 is the ninth area. It is the only flag checked here; the
// earlier areas are not looked at.
bool ZoneOneFinished() {
  return Player::zone1Cleared[8];
}

}  // namespace

void ZoneSelectionManager::Update() {
  // Screen 3 can never be entered, screen 2 only after zone 1's last area. GoButton applies the
  // same rule on its own, so the two must change together.
  if (gb::UiButton* go = goButton.get())
    go->interactable = !(screenCounter == 3 || (screenCounter == 2 && !ZoneOneFinished()));
  if (screenCounter >= 1 && screenCounter <= 3)
    if (gb::Animator* a = screenAnimator.get())
      a->SetInteger("counter", screenCounter);
}

// Wraps round: with limits 1 and 3, a step left from 1 gives 3.
void ZoneSelectionManager::LeftArrow() {
  screenCounter = screenCounter > screenMinCounter ? screenCounter - 1 : screenMaxCounter;
}

void ZoneSelectionManager::RightArrow() {
  screenCounter = screenCounter < screenMaxCounter ? screenCounter + 1 : screenMinCounter;
}

void ZoneSelectionManager::GoButton() {
  if (screenCounter == 1)
    OpenPanel(zone1.get());
  else if (screenCounter == 2 && ZoneOneFinished())
    OpenPanel(zone2.get());
}

// The back button appears even if the panel is missing, so the player can still return to the
// carousel.
void ZoneSelectionManager::OpenPanel(gb::GameObject* panel) {
  if (gb::GameObject* m = mainScreen.get())
    m->SetActive(false);
  if (gb::GameObject* b = backButton.get())
    b->SetActive(true);
  if (panel)
    panel->SetActive(true);
}

// Hides both panels, so it need not know which one was open.
void ZoneSelectionManager::BackButton() {
  if (gb::GameObject* z = zone1.get())
    z->SetActive(false);
  if (gb::GameObject* z = zone2.get())
    z->SetActive(false);
  if (gb::GameObject* m = mainScreen.get())
    m->SetActive(true);
  if (gb::GameObject* b = backButton.get())
    b->SetActive(false);
}

GB_REFLECT(ZoneSelectionManager) {
  gb::Reflect<ZoneSelectionManager>("ZoneSelectionManager")
      .Field("screenAnimator", &ZoneSelectionManager::screenAnimator)
      .Field("screenMaxCounter", &ZoneSelectionManager::screenMaxCounter)
      .Field("screenCounter", &ZoneSelectionManager::screenCounter)
      .Field("screenMinCounter", &ZoneSelectionManager::screenMinCounter)
      .Field("mainScreen", &ZoneSelectionManager::mainScreen)
      .Field("zone1", &ZoneSelectionManager::zone1)
      .Field("zone2", &ZoneSelectionManager::zone2)
      .Field("backButton", &ZoneSelectionManager::backButton)
      .Field("goButton", &ZoneSelectionManager::goButton)
      .Message("LeftArrow", &ZoneSelectionManager::LeftArrow)
      .Message("RightArrow", &ZoneSelectionManager::RightArrow)
      .Message("GoButton", &ZoneSelectionManager::GoButton)
      .Message("BackButton", &ZoneSelectionManager::BackButton);
}
