#pragma once
// SDL game controllers as a source of virtual controls: the left stick or the d-pad move, the
// face buttons press. Every connected controller feeds the same controls.
#include <array>
#include <vector>

#include <SDL2/SDL_gamecontroller.h>

#include "engine/input/bindings.h"
#include "engine/input/virtual_input.h"

namespace gb {

class GamepadSource {
 public:
  GamepadSource(VirtualInput& input, GamepadBindings bindings);
  /// Closes the controllers it opened.
  ~GamepadSource();
  GamepadSource(const GamepadSource&) = delete;
  GamepadSource& operator=(const GamepadSource&) = delete;

  void SetBindings(GamepadBindings bindings);
  void ButtonDown(SDL_GameControllerButton button);
  void ButtonUp(SDL_GameControllerButton button);
  /// An axis at `value` (-32768..32767, as SDL gives it); only the left stick moves.
  void Axis(SDL_GameControllerAxis axis, int value);
  /// Lets go of everything (the last controller went away).
  void ReleaseAll();
  /// A controller was plugged in (SDL's device index) or went away (its joystick instance id).
  void Open(int deviceIndex);
  void Close(int instanceId);

 private:
  void Apply();

  VirtualInput& m_input;
  GamepadBindings m_bindings;
  std::array<int, SDL_CONTROLLER_BUTTON_MAX> m_down{};  // controllers holding each button
  Vec2 m_stick;                                         // raw, y down as SDL gives it
  std::vector<SDL_GameController*> m_open;
};

}  // namespace gb
