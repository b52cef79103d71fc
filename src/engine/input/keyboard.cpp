/*
 * Turns key events into virtual buttons and a stick. KeyDown and KeyUp change one flag per
 * scancode, then Apply works out the bound controls afresh from those flags and reports them with
 * this object as the source. An event that changes no flag, such as a key repeat, stops early.
 */
#include "engine/input/keyboard.h"

namespace gb {

KeyboardSource::KeyboardSource(VirtualInput& input, KeyboardBindings bindings)
    : m_input(input), m_bindings(std::move(bindings)) {}

KeyboardSource::~KeyboardSource() {
  m_input.Forget(this);
}

void KeyboardSource::SetBindings(KeyboardBindings bindings) {
  // Apply sets only buttons named in the current bindings, so one missing from the new set would
  // stay held without this. Keys still down press their new controls in Apply.
  m_input.Forget(this);
  m_bindings = std::move(bindings);
  Apply();
}

void KeyboardSource::KeyDown(SDL_Scancode key) {
  if (key <= SDL_SCANCODE_UNKNOWN || key >= SDL_NUM_SCANCODES || m_held[key])
    return;
  m_held[key] = true;
  m_input.SetDeviceInUse(InputDevice::Keyboard);
  Apply();
}

void KeyboardSource::KeyUp(SDL_Scancode key) {
  if (key <= SDL_SCANCODE_UNKNOWN || key >= SDL_NUM_SCANCODES || !m_held[key])
    return;
  m_held[key] = false;
  Apply();
}

void KeyboardSource::ReleaseAll() {
  m_held.fill(false);
  Apply();
}

bool KeyboardSource::AnyHeld(const std::vector<SDL_Scancode>& keys) const {
  for (SDL_Scancode k : keys)
    if (m_held[k])
      return true;
  return false;
}

void KeyboardSource::Apply() {
  for (const auto& b : m_bindings.buttons)
    m_input.SetButton(this, b.name, AnyHeld(b.keys));
  // Opposite keys held together cancel out: 1 - 1 = 0.
  auto axis = [&](const std::vector<SDL_Scancode>& plus, const std::vector<SDL_Scancode>& minus) {
    return (AnyHeld(plus) ? 1.0f : 0.0f) - (AnyHeld(minus) ? 1.0f : 0.0f);
  };
  // Up and down only move the focus of boards and menus; the hero reads the x alone.
  m_input.SetStick(this, {axis(m_bindings.moveRight, m_bindings.moveLeft),
                          axis(m_bindings.moveUp, m_bindings.moveDown)});
}

}  // namespace gb
