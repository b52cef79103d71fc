// Game controllers as SDL gives them: its own database and SDL_GAMECONTROLLERCONFIG name the
// mappings, and pads come and go while the game runs.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "app/sdl_events.h"
#include "engine/input.h"
#include "engine/input/devices.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace {

// A pad made in software, as a plugged-in one would appear.
int AttachPad() {
  return SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, SDL_CONTROLLER_BUTTON_MAX,
                                   0);
}

SDL_Event DeviceEvent(Uint32 type, int which) {
  SDL_Event e{};
  e.type = type;
  e.cdevice.which = which;
  return e;
}

TEST(GameControllers, AMappingInSdlGameControllerConfigIsHonoured) {
  // SDL reads the variable when its joystick subsystem starts: start it afresh. (Pads made in
  // software always get SDL's own mapping, so a made-up pad's id stands in for a real one.)
  for (int i = 0; i < 8 && SDL_WasInit(SDL_INIT_JOYSTICK); ++i)
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);
  const char* before = getenv("SDL_GAMECONTROLLERCONFIG");
  const std::string saved = before ? before : "";
  const char* guid = "03000000aaaa0000bbbb000000000000";
  setenv("SDL_GAMECONTROLLERCONFIG",
         (std::string(guid) + ",Night Pad,a:b0,b:b1,x:b2,y:b3,start:b6,leftx:a0,lefty:a1,").c_str(),
         1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
  ASSERT_NE(mapping, nullptr);
  EXPECT_NE(std::string(mapping).find("Night Pad"), std::string::npos) << mapping;
  SDL_free(mapping);
  EXPECT_GT(SDL_GameControllerNumMappings(), 1) << "SDL's own database comes with it";
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (before)
    setenv("SDL_GAMECONTROLLERCONFIG", saved.c_str(), 1);
  else
    unsetenv("SDL_GAMECONTROLLERCONFIG");
}

TEST(GameControllers, LosingThePadInUsePressesAwayAndLosingAnotherDoesNot) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  gb::World world;
  gb::VirtualInput input{world};
  gb::UiSystem ui{world};
  gb::InputDevices devices(input, ui, gb::InputBindings{});
  int away = 0;
  input.AddListener([&](const gb::InputChange& c) {
    away += c.kind == gb::InputChange::Press && c.button == "Away";
  });
  const int first = AttachPad(), second = AttachPad();
  const int firstId = SDL_JoystickGetDeviceInstanceID(first);
  const int secondId = SDL_JoystickGetDeviceInstanceID(second);
  gb::HandleEvent(DeviceEvent(SDL_CONTROLLERDEVICEADDED, first), devices);
  gb::HandleEvent(DeviceEvent(SDL_CONTROLLERDEVICEADDED, second), devices);
  ASSERT_EQ(devices.gamepad().count(), 2);
  EXPECT_EQ(input.deviceInUse(), gb::InputDevice::Gamepad);

  SDL_Event press{};
  press.type = SDL_CONTROLLERBUTTONDOWN;
  press.cbutton.which = secondId;
  press.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  gb::HandleEvent(press, devices);
  EXPECT_EQ(devices.gamepad().active(), secondId) << "the pad that pressed last is in use";

  SDL_JoystickDetachVirtual(first);
  gb::HandleEvent(DeviceEvent(SDL_CONTROLLERDEVICEREMOVED, firstId), devices);
  EXPECT_EQ(away, 0) << "a pad nobody plays with goes quietly";
  SDL_JoystickDetachVirtual(second);
  gb::HandleEvent(DeviceEvent(SDL_CONTROLLERDEVICEREMOVED, secondId), devices);
  EXPECT_EQ(away, 1);
  EXPECT_EQ(devices.gamepad().count(), 0);
  EXPECT_EQ(input.deviceInUse(), gb::InputDevice::Keyboard);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
