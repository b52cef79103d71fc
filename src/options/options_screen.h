#pragma once
// The options screen: sound, display, the on-screen controls, the language and the bindings,
// on two pages over whatever opened it (the main menu's hero window or the pause board). Back
// returns there; a paused match stays paused.
#include <string>

#include "engine/object.h"

class OptionsScreen : public gb::Component {
 public:
  /// The screen itself, shown while open.
  gb::Handle<gb::GameObject> board;
  /// Hidden while the screen is open, so its own shortcuts (the pause board's Escape) wait.
  gb::Handle<gb::GameObject> hideWhileOpen;
  /// The settings page and the controls page; one shows at a time.
  gb::Handle<gb::GameObject> generalPage;
  gb::Handle<gb::GameObject> controlsPage;
  /// "general" or "controls" opens the screen on that page at the start (screenshots, tests,
  /// `--set`); empty: closed.
  std::string startPage;

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  void Open();
  void Close();
  void ShowGeneral();
  void ShowControls();
  void ResetToDefaults();

  bool isOpen() const { return m_open; }

 private:
  void ShowPage(bool controls);
  bool m_open = false;
  bool m_hid = false;  // hideWhileOpen was shown and is hidden by this screen
  // The board under comes back a frame after Back: the Escape that closed the screen must not
  // reach the board's own shortcut in the same frame. 1: closed this frame; 2: show it now.
  int m_restore = 0;
};
