#pragma once
// The player's devices in one place for the app: keyboard, gamepads and pointers. The app's
// event pump turns the window's events into their calls (app/sdl_events).
#include "engine/input/binding_capture.h"
#include "engine/input/gamepad.h"
#include "engine/input/keyboard.h"

namespace gb {

class UiSystem;

class InputDevices {
 public:
  /// `capture`: where presses go while the options screen remaps a control (none: never).
  InputDevices(VirtualInput& input, UiSystem& ui, const InputBindings& bindings,
               BindingCapture* capture = nullptr);
  void SetBindings(const InputBindings& bindings);

  KeyboardSource& keyboard() { return m_keyboard; }
  GamepadSource& gamepad() { return m_gamepad; }
  UiSystem& ui() { return m_ui; }
  VirtualInput& input() { return m_input; }
  /// nullptr when the game does not remap.
  BindingCapture* capture() { return m_capture; }

 private:
  VirtualInput& m_input;
  UiSystem& m_ui;
  BindingCapture* m_capture;
  KeyboardSource m_keyboard;
  GamepadSource m_gamepad;
};

}  // namespace gb
