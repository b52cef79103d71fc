#pragma once
// The virtual input: named buttons and a joystick, fed by the on-screen controls, keyboard,
// gamepads and input scripts. A game component includes this one header and reads
// world().service<VirtualInput>() (see virtual_input.h for which call fits which tick). The
// devices (devices.h, keyboard.h, gamepad.h, bindings.h) are the app's, which includes them.
#include "engine/input/button_shortcut.h"
#include "engine/input/on_screen_button.h"
#include "engine/input/on_screen_joystick.h"
#include "engine/input/recorder.h"
#include "engine/input/script.h"
#include "engine/input/virtual_input.h"
