#pragma once
// The controls of the device the player uses now (keyboard, gamepad or touch), in a few lines,
// with the keys and buttons as they are bound: shown on the first match's start board and in
// the options. "{Shot}" in a line is the Shot control's keys or buttons, "{moveLeft}" the left
// move's.
#include <string>
#include <vector>

#include "engine/input/virtual_input.h"
#include "engine/object.h"
#include "engine/ui.h"

class ControlsHelp : public gb::Component {
 public:
  /// The labels the lines go to, top first; a label without a line is emptied. Hiding the
  /// help hides these labels, so the help may sit on an object that stays active (a board that
  /// opens and closes its band) and keep watching the match while its labels are out of sight.
  std::vector<gb::Handle<gb::UiText>> lines;
  std::vector<std::string> keyboard;
  std::vector<std::string> gamepad;
  std::vector<std::string> touch;
  /// False hides the help (it is meant for some scenes of a template only).
  bool shown = true;
  /// Shown on the match's start board only: gone for good once the fight is on, so the later
  /// boards (power-ups, game over, the area clear) never show it.
  bool untilTheFight = false;

  void Start() override;
  void Update() override;

  /// A line with its placeholders filled from the current bindings.
  std::string Fill(const std::string& line, gb::InputDevice device) const;

 private:
  void Show();
  void HideLines();
  int m_revision = -1;
  gb::InputDevice m_device = gb::InputDevice::Keyboard;
};
