/*
 * Opens and closes a two-page board and hides the object under it meanwhile. Close only notes that
 * the object is owed back; LateUpdate and then the next Update carry m_restore from 1 to 2 to 0
 * and show it. Closing, changing page and resetting each cancel a running binding capture first.
 */
#include "options/options_screen.h"

#include "engine/input/binding_capture.h"
#include "engine/log.h"
#include "engine/world.h"
#include "platform/settings.h"

void OptionsScreen::Start() {
  // Open may have run before Start; the board then stays as it is.
  if (gb::GameObject* b = board.get(); b && !m_open)
    b->SetActive(false);
  if (!startPage.empty()) {
    Open();
    // Must follow Open, which selects the general page itself. A start page other than "controls"
    // gives the general one.
    ShowPage(startPage == "controls");
  }
}

void OptionsScreen::Open() {
  if (m_open)
    return;
  m_open = true;
  gb::GameObject* under = hideWhileOpen.get();
  // Reopened before the board under came back: it is still this screen's to restore.
  m_hid = under && (under->activeSelf() || m_restore != 0);
  // Drops a pending return, or Update would show the object under the open screen. It comes after
  // m_hid, which reads the old value.
  m_restore = 0;
  if (m_hid)
    under->SetActive(false);
  if (gb::GameObject* b = board.get())
    b->SetActive(true);
  ShowPage(false);
  gb::Log::Info("Options opened");
}

void OptionsScreen::Close() {
  if (!m_open)
    return;
  m_open = false;
  if (gb::BindingCapture* capture = world().service<gb::BindingCapture>())
    capture->Cancel();
  if (gb::GameObject* b = board.get())
    b->SetActive(false);
  // Only an object this screen hid is brought back; one that was inactive before Open stays
  // inactive.
  m_restore = m_hid ? 1 : 0;
  m_hid = false;
  gb::Log::Info("Options closed");
}

void OptionsScreen::Update() {
  if (m_restore != 2)
    return;
  m_restore = 0;
  if (gb::GameObject* under = hideWhileOpen.get())
    under->SetActive(true);
}

void OptionsScreen::LateUpdate() {
  // Update runs before LateUpdate in a frame, so the 2 set here is first seen in the next frame.
  if (m_restore == 1)
    m_restore = 2;
}

void OptionsScreen::ShowGeneral() {
  ShowPage(false);
}

void OptionsScreen::ShowControls() {
  ShowPage(true);
}

void OptionsScreen::ShowPage(bool controls) {
  if (gb::BindingCapture* capture = world().service<gb::BindingCapture>())
    capture->Cancel();
  if (gb::GameObject* page = generalPage.get())
    page->SetActive(!controls);
  if (gb::GameObject* page = controlsPage.get())
    page->SetActive(controls);
}

void OptionsScreen::ResetToDefaults() {
  if (gb::BindingCapture* capture = world().service<gb::BindingCapture>())
    capture->Cancel();
  if (gb::Settings* settings = world().service<gb::Settings>()) {
    settings->ResetToDefaults();
    gb::Log::Info("Options reset to the defaults");
  }
}

GB_REFLECT(OptionsScreen) {
  gb::Reflect<OptionsScreen>("OptionsScreen")
      .Field("board", &OptionsScreen::board)
      .Field("hideWhileOpen", &OptionsScreen::hideWhileOpen)
      .Field("generalPage", &OptionsScreen::generalPage)
      .Field("controlsPage", &OptionsScreen::controlsPage)
      .Field("startPage", &OptionsScreen::startPage)
      .Message("Open", &OptionsScreen::Open)
      .Message("Close", &OptionsScreen::Close)
      .Message("ShowGeneral", &OptionsScreen::ShowGeneral)
      .Message("ShowControls", &OptionsScreen::ShowControls)
      .Message("ResetToDefaults", &OptionsScreen::ResetToDefaults);
}
