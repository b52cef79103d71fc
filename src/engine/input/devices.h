#pragma once
// The player's devices in one place for the app: keyboard, gamepads and pointers. The app's
// event pump hands every SDL event to HandleEvent.
#include <SDL2/SDL_events.h>

#include "engine/input/gamepad.h"
#include "engine/input/keyboard.h"

namespace gb {

class UiSystem;

class InputDevices {
 public:
  InputDevices(VirtualInput& input, UiSystem& ui, const InputBindings& bindings);
  void SetBindings(const InputBindings& bindings);
  void HandleEvent(const SDL_Event& event);

  KeyboardSource& keyboard() { return m_keyboard; }
  GamepadSource& gamepad() { return m_gamepad; }

 private:
  UiSystem& m_ui;
  KeyboardSource m_keyboard;
  GamepadSource m_gamepad;
};

}  // namespace gb
