/*
 * Shows or hides three panel objects and sets the time scale to 0 or 1 along with them, with
 * gameIsPaused recording which state holds.
 */
#include "match/pause_menu.h"

#include "engine/world.h"

void PauseMenu::Start() {
  // A scale of 0 left by an earlier pause would keep this scene frozen.
  world().time().timeScale = 1;
  ShowPanel(false);
  gameIsPaused = false;
}

void PauseMenu::ShowPanel(bool shown) {
  for (const auto* part : {&pauseSquare, &load, &back})
    if (gb::GameObject* obj = part->get())
      obj->SetActive(shown);
}

void PauseMenu::PauseButton() {
  // Blocks only this toggle; direct calls to Pause and Resume still work.
  if (gameIsOver)
    return;
  if (gameIsPaused)
    Resume();
  else
    Pause();
}

void PauseMenu::Pause() {
  ShowPanel(true);
  world().time().timeScale = 0;
  gameIsPaused = true;
}

void PauseMenu::Resume() {
  ShowPanel(false);
  world().time().timeScale = 1;
  gameIsPaused = false;
}

GB_REFLECT(PauseMenu) {
  gb::Reflect<PauseMenu>("PauseMenu")
      .Field("gameIsPaused", &PauseMenu::gameIsPaused)
      .Field("pauseSquare", &PauseMenu::pauseSquare)
      .Field("load", &PauseMenu::load)
      .Field("back", &PauseMenu::back)
      .Field("gameIsOver", &PauseMenu::gameIsOver)
      .Message("PauseButton", &PauseMenu::PauseButton)
      .Message("Pause", &PauseMenu::Pause)
      .Message("Resume", &PauseMenu::Resume);
}
