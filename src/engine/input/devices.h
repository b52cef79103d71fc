#pragma once
// The player's devices in one place for the app: keyboard, gamepads and pointers. The app's
// event pump turns the window's events into their calls (app/sdl_events).
#include "engine/input/gamepad.h"
#include "engine/input/keyboard.h"

namespace gb {

class UiSystem;

class InputDevices {
 public:
  InputDevices(VirtualInput& input, UiSystem& ui, const InputBindings& bindings);
  void SetBindings(const InputBindings& bindings);

  KeyboardSource& keyboard() { return m_keyboard; }
  GamepadSource& gamepad() { return m_gamepad; }
  UiSystem& ui() { return m_ui; }

 private:
  UiSystem& m_ui;
  KeyboardSource m_keyboard;
  GamepadSource m_gamepad;
};

}  // namespace gb
