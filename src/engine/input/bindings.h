#pragma once
// Which keys and gamepad buttons work which virtual controls: the "input" section of the
// settings (defaults in content/settings.json).
#include <string>
#include <vector>

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_scancode.h>

#include "engine/content.h"

namespace gb {

/// Keys by their place on the keyboard (scancodes), so the defaults sit right on any layout.
struct KeyboardBindings {
  struct Button {
    std::string name;
    std::vector<SDL_Scancode> keys;
  };
  std::vector<Button> buttons;
  std::vector<SDL_Scancode> moveLeft, moveRight;
};

struct GamepadBindings {
  struct Button {
    std::string name;
    std::vector<SDL_GameControllerButton> pads;
  };
  std::vector<Button> buttons;
  /// Stick deflections shorter than this (0..1) count as none.
  float deadZone = 0.25f;
};

struct InputBindings {
  KeyboardBindings keyboard;
  GamepadBindings gamepad;
};

/// Reads
///   {"keyboard": {"moveLeft": ["A", "Left"], "moveRight": [...], "buttons": {"Jump": ["Space"]}},
///    "gamepad": {"deadZone": 0.25, "buttons": {"Jump": ["a"]}}}
/// Key names are SDL's ("A", "Space", "Left", "Escape"), gamepad button names SDL's ("a",
/// "start", "dpleft"). An unknown name is left out with an error naming `file` and where it is.
InputBindings ReadInputBindings(const Json& input, const std::string& file,
                                std::vector<LoadError>& errors);

}  // namespace gb
