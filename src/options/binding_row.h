#pragma once
// One control in the options screen's list of bindings: its keys and its pad buttons. A tap on
// either, then a key or button: a new one is added (and leaves the control that had it), one the
// control has is removed; Escape cancels.
#include <string>

#include "engine/input/bindings.h"
#include "engine/object.h"
#include "engine/ui.h"

class BindingRow : public gb::Component {
 public:
  /// A button's name ("Shot") or a direction, "moveLeft", "moveRight", "moveUp", "moveDown".
  std::string control;
  gb::Handle<gb::UiText> keyText;
  gb::Handle<gb::UiText> padText;
  /// Shown while the row waits for the new key or button.
  std::string waitKeyText = "Press a key";
  std::string waitPadText = "Press a button";

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void RemapKey();
  void RemapPad();

 private:
  void Remap(bool gamepad);
  void Caught(bool gamepad, std::optional<int> code);
  void Show();
  bool m_waiting = false;
  int m_shown = -1;  // the settings revision shown
};

/// The settings' form of a device's bindings (what "input.keyboard" / "input.gamepad" hold).
gb::Json KeyboardBindingsJson(const gb::KeyboardBindings& b);
gb::Json GamepadBindingsJson(const gb::GamepadBindings& b);
/// The names of a control's keys or buttons as the player reads them: "J / Z", "Start"; each
/// name in the language in force in `world` when one is given ("Espacio / W").
std::string BindingCaption(const gb::Json& names, const gb::World* world = nullptr);
