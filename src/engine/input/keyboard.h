#pragma once
// The keyboard as a source of virtual controls. The app hands it the window's keys as scancodes.
#include <array>

#include <SDL2/SDL_scancode.h>

#include "engine/input/bindings.h"
#include "engine/input/virtual_input.h"

namespace gb {

class KeyboardSource {
 public:
  KeyboardSource(VirtualInput& input, KeyboardBindings bindings);
  ~KeyboardSource();
  KeyboardSource(const KeyboardSource&) = delete;
  KeyboardSource& operator=(const KeyboardSource&) = delete;

  void SetBindings(KeyboardBindings bindings);
  void KeyDown(SDL_Scancode key);
  void KeyUp(SDL_Scancode key);
  /// Lets go of every key (the window lost the focus).
  void ReleaseAll();

 private:
  bool AnyHeld(const std::vector<SDL_Scancode>& keys) const;
  void Apply();

  VirtualInput& m_input;
  KeyboardBindings m_bindings;
  std::array<bool, SDL_NUM_SCANCODES> m_held{};
};

}  // namespace gb
