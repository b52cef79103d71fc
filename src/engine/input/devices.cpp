/*
 * Gives the keyboard and gamepad sources their own halves of the bindings, at construction and on
 * each change.
 */
#include "engine/input/devices.h"

namespace gb {

InputDevices::InputDevices(VirtualInput& input, UiSystem& ui, const InputBindings& bindings,
                           BindingCapture* capture)
    : m_input(input),
      m_ui(ui),
      m_capture(capture),
      m_keyboard(input, bindings.keyboard),
      m_gamepad(input, bindings.gamepad) {}

// Both sources stay in place, so references to them remain valid.
void InputDevices::SetBindings(const InputBindings& bindings) {
  m_keyboard.SetBindings(bindings.keyboard);
  m_gamepad.SetBindings(bindings.gamepad);
}

}  // namespace gb
