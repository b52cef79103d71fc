#pragma once
// One line of the options screen that sets one value of the settings: a slider (a number
// stepped by its "-" and "+" buttons), a toggle, or a choice among names. The change applies at
// once and is written to the player's settings file.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ui.h"

class OptionRow : public gb::Component {
 public:
  /// The value's dotted path in the settings ("audio.musicVolume").
  std::string setting;
  /// "slider", "toggle" or "choice".
  std::string kind = "slider";
  /// A slider's range and step.
  float min = 0;
  float max = 1;
  float step = 0.1f;
  /// A choice's values, and the names shown for them.
  std::vector<std::string> choices;
  std::vector<std::string> choiceNames;
  std::string onText = "On";
  std::string offText = "Off";
  /// The row is hidden on a phone (fullscreen and vertical sync are the desktop's).
  bool desktopOnly = false;
  /// Shows the value: "80%", "On", "English".
  gb::Handle<gb::UiText> valueText;
  /// A slider's bar, filled to the value.
  gb::Handle<gb::UiImage> fill;

  void Start() override;
  void Update() override;

  void Less();
  void More();
  void Toggle();
  void Next();

 private:
  void Step(float by);
  void Show();
  int m_shown = -1;  // the settings revision shown
};
