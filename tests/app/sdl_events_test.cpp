// The window's events reach the keyboard, the gamepads and the interface's pointers.
#include "app/sdl_events.h"

#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/input/devices.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace {

// Sends hand-filled SDL events straight to gb::HandleEvent, so no window is opened; the tests then
// read the result from the input and the interface.
class WindowEvents : public ::testing::Test {
 protected:
  WindowEvents() {
    gb::InputBindings bindings;
    bindings.keyboard.buttons.push_back({"Jump", {SDL_SCANCODE_SPACE}});
    devices = std::make_unique<gb::InputDevices>(input, ui, bindings);
    ui.SetScreenSize({1280, 720});
  }
  void Key(Uint32 type, SDL_Scancode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = key;
    e.key.repeat = repeat;
    gb::HandleEvent(e, *devices);
  }
  void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    gb::HandleEvent(e, *devices);
  }

  gb::World world;
  gb::VirtualInput input{world};
  gb::UiSystem ui{world};
  // Made in the constructor's body, once the bindings are filled in. Declared last so that it is
  // destroyed before the input and interface it was built on.
  std::unique_ptr<gb::InputDevices> devices;
};

TEST_F(WindowEvents, KeysPressTheirButtonsRepeatsPressNothingAndALostFocusLetsGo) {
  Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
  EXPECT_TRUE(input.ButtonHeld("Jump"));
  Key(SDL_KEYUP, SDL_SCANCODE_SPACE);
  // Sent while the key is up: if a repeat counted as a press, the button would now be held.
  Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE, /*repeat=*/true);
  EXPECT_FALSE(input.ButtonHeld("Jump"));
  // Held again with no key-up to follow, so only the lost focus can release it.
  Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  gb::HandleEvent(focus, *devices);
  EXPECT_FALSE(input.ButtonHeld("Jump"));
}

TEST_F(WindowEvents, TheLeftMouseButtonIsAPointerAndATouchCopiedAsAMouseIsNot) {
  // SDL can report a touch a second time as a mouse event with this id; taking both would make two
  // pointers of one finger.
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);
  EXPECT_FALSE(ui.PrimaryHeld());
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
  EXPECT_TRUE(ui.PrimaryHeld());
  EXPECT_EQ(ui.PrimaryPosition(), (gb::Vec2{100, 50}));
  Mouse(SDL_MOUSEBUTTONUP, 100, 50);
  EXPECT_FALSE(ui.PrimaryHeld());
}

TEST_F(WindowEvents, AFingerLandsWhereItIsOnTheScreen) {
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 7;
  // SDL gives finger positions as fractions of the window: 0.5 of 1280 is 640 and 0.25 of 720 is
  // 180.
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.25f;
  gb::HandleEvent(e, *devices);
  EXPECT_TRUE(ui.PrimaryHeld());
  EXPECT_EQ(ui.PrimaryPosition(), (gb::Vec2{640, 180}));
}

}  // namespace
