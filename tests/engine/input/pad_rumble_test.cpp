// The desktop's buzz: the game pad the player plays with rumbles, lightly for a kill and hard
// for a blow, and a pad lying by while the keys play stays still.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/input/devices.h"
#include "engine/input/pad_rumble.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace {

// A pad made in software that keeps what its motors were told.
struct Motors {
  Uint16 low = 0, high = 0;
  int calls = 0;
};

int RumbleTo(void* userdata, Uint16 low, Uint16 high) {
  auto* m = static_cast<Motors*>(userdata);
  m->low = low;
  m->high = high;
  ++m->calls;
  return 0;
}

TEST(PadRumble, ThePadInUseRumblesLightlyForAKillAndHardForABlowButNotWhileTheKeysPlay) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  Motors motors;
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = 6;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.userdata = &motors;
  desc.Rumble = RumbleTo;
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(index, 0) << SDL_GetError();
  gb::World world;
  gb::VirtualInput input{world};
  gb::UiSystem ui{world};
  gb::InputDevices devices(input, ui, gb::InputBindings{});
  devices.gamepad().Open(index);
  gb::PadRumble rumble(devices.gamepad());

  input.SetDeviceInUse(gb::InputDevice::Keyboard);
  rumble.Pulse(0.2f, 1);
  EXPECT_EQ(motors.calls, 0) << "a pad lying by while the keys play stays still";

  input.SetDeviceInUse(gb::InputDevice::Gamepad);
  rumble.Pulse(0.2f, 1);
  EXPECT_EQ(motors.calls, 1);
  EXPECT_EQ(motors.low, 0xFFFF);
  EXPECT_EQ(motors.high, 0xFFFF);
  rumble.Pulse(0.06f, 0.3f);
  EXPECT_EQ(motors.calls, 2);
  EXPECT_LT(motors.low, motors.high) << "a light buzz is the small motor's";
  EXPECT_LT(motors.high, 0x8000);
  rumble.enabled = false;
  rumble.Pulse(0.2f, 1);
  EXPECT_EQ(motors.calls, 2);

  devices.gamepad().Close(SDL_JoystickGetDeviceInstanceID(index));
  SDL_JoystickDetachVirtual(index);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
