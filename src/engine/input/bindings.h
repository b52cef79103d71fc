#pragma once
// Which keys and gamepad buttons work which virtual controls: the "input" section of the
// settings (defaults in content/settings.json).
#include <string>
#include <string_view>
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
  /// Up and down move the focus of boards and menus (the fight has no use for them).
  std::vector<SDL_Scancode> moveUp, moveDown;
};

struct GamepadBindings {
  struct Button {
    std::string name;
    std::vector<SDL_GameControllerButton> pads;
  };
  std::vector<Button> buttons;
  /// Buttons that move as the left stick does (the d-pad by default).
  std::vector<SDL_GameControllerButton> moveLeft{SDL_CONTROLLER_BUTTON_DPAD_LEFT};
  std::vector<SDL_GameControllerButton> moveRight{SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
  std::vector<SDL_GameControllerButton> moveUp{SDL_CONTROLLER_BUTTON_DPAD_UP};
  std::vector<SDL_GameControllerButton> moveDown{SDL_CONTROLLER_BUTTON_DPAD_DOWN};
  /// Stick deflections shorter than this (0..1) count as none.
  float deadZone = 0.25f;
};

struct InputBindings {
  KeyboardBindings keyboard;
  GamepadBindings gamepad;
};

/// Reads
///   {"keyboard": {"moveLeft": ["A", "Left"], "moveRight": [...], "moveUp": [...],
///                 "moveDown": [...], "buttons": {"Jump": ["Space"]}},
///    "gamepad": {"deadZone": 0.25, "moveLeft": ["dpleft"], "moveRight": [...], "moveUp": [...],
///                "moveDown": [...], "buttons": {"Jump": ["a"]}}}
/// Key names are SDL's ("A", "Space", "Left", "Escape"), gamepad button names SDL's ("a",
/// "start", "dpleft"). An unknown name is left out with an error naming `file` and where it is.
InputBindings ReadInputBindings(const Json& input, const std::string& file,
                                std::vector<LoadError>& errors);

// --- remapping (the options screen). A control is a button's name ("Shot") or one of the
// stick's directions, "moveLeft", "moveRight", "moveUp", "moveDown".

/// The keys or pad buttons of a control; nullptr for a name that has no list.
std::vector<SDL_Scancode>* KeysOf(KeyboardBindings& bindings, std::string_view control);
std::vector<SDL_GameControllerButton>* PadsOf(GamepadBindings& bindings, std::string_view control);

/// A control holds at most this many keys (or pad buttons): a caption still reads in its box.
inline constexpr size_t kMaxBindings = 4;

/// What a key pressed for a control did to it.
enum class Remapped { Added, Removed, None };

/// The key the player pressed for `control`: one it holds is removed; a new one is added at the
/// end, taken from the control of the same set (the fight's or the menus') that held it; past
/// kMaxBindings the control's first key makes room. None (nothing changes) for a control
/// without a list.
Remapped ToggleKey(KeyboardBindings& bindings, std::string_view control, SDL_Scancode key);
/// The same for a gamepad button.
Remapped TogglePad(GamepadBindings& bindings, std::string_view control,
                   SDL_GameControllerButton pad);
/// The code a BindingCapture caught (a key's, or a pad button's when `gamepad`) toggled on
/// `control`: the capture's numbers become the device's keys here, not in the game.
Remapped ToggleCaught(InputBindings& bindings, bool gamepad, std::string_view control, int code);

/// Where a control's list lives in the settings ("input.keyboard.buttons.Shot",
/// "input.gamepad.moveLeft").
std::string BindingPath(bool gamepad, std::string_view control);
/// SDL's names of keys and pad buttons, as the settings write them.
Json KeyNames(const std::vector<SDL_Scancode>& keys);
Json PadNames(const std::vector<SDL_GameControllerButton>& pads);

}  // namespace gb
