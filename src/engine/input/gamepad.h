#pragma once
// SDL game controllers as a source of virtual controls: the left stick or the d-pad move, the
// face buttons press. Every connected controller feeds the same controls. Controllers come and
// go while the game runs; losing the one in use presses "Away", so a fight waits on the pause
// board for the player to take it up again.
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
  /// `which`: the joystick instance id of the controller (-1: not known), which becomes the one
  /// in use.
  void ButtonDown(SDL_GameControllerButton button, int which = -1);
  void ButtonUp(SDL_GameControllerButton button);
  /// An axis at `value` (-32768..32767, as SDL gives it); only the left stick moves.
  void Axis(SDL_GameControllerAxis axis, int value, int which = -1);
  /// Lets go of everything (the last controller went away).
  void ReleaseAll();
  /// A controller was plugged in (SDL's device index) or went away (its joystick instance id).
  void Open(int deviceIndex);
  void Close(int instanceId);
  /// Controllers open now.
  int count() const { return static_cast<int>(m_open.size()); }
  /// The instance id of the controller in use: the last to press or move, else the first
  /// opened; -1 with none.
  int active() const;
  /// The controller the player plays with now (the one in use while a pad is the device in
  /// use), or nullptr: a pad lying by while the keyboard plays is not it.
  SDL_GameController* controllerInUse() const;

 private:
  void Apply();
  void Use(int which);

  VirtualInput& m_input;
  GamepadBindings m_bindings;
  std::array<int, SDL_CONTROLLER_BUTTON_MAX> m_down{};  // controllers holding each button
  Vec2 m_stick;                                         // raw, y down as SDL gives it
  std::vector<SDL_GameController*> m_open;
  int m_used = -1;  // the last controller that pressed or moved
};

}  // namespace gb
