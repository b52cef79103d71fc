/*
 * Routes one SDL event through a fixed chain: a waiting remapping may consume it first, then the
 * keyboard, gamepad and pointer handlers each look at it and act only on their own event types. No
 * state is kept here between events; the handlers just translate and call the devices.
 */
#include "app/sdl_events.h"

#include "engine/input/devices.h"
#include "engine/ui/ui_system.h"

namespace gb {
namespace {

// A press that remapping waits for goes to it alone.
bool Captured(const SDL_Event& e, BindingCapture* capture) {
  // Only fresh presses are offered to the capture. Releases and repeats go on to the usual
  // handlers, and the capture's own answer decides whether a press stops here.
  if (!capture || !capture->waiting())
    return false;
  if (e.type == SDL_KEYDOWN && !e.key.repeat)
    return capture->Key(e.key.keysym.scancode);
  if (e.type == SDL_CONTROLLERBUTTONDOWN)
    return capture->Pad(static_cast<SDL_GameControllerButton>(e.cbutton.button));
  return false;
}

// A key let go while another window has the focus may not be reported here, so a lost focus
// releases whatever is held; otherwise a key could stay down.
void KeyEvent(const SDL_Event& e, KeyboardSource& keyboard) {
  if (e.type == SDL_KEYDOWN && !e.key.repeat)
    keyboard.KeyDown(e.key.keysym.scancode);
  else if (e.type == SDL_KEYUP)
    keyboard.KeyUp(e.key.keysym.scancode);
  else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
    keyboard.ReleaseAll();
}

void ControllerEvent(const SDL_Event& e, GamepadSource& gamepad) {
  switch (e.type) {
    // SDL gives a device index in `which` when a controller is added, but an instance id in the
    // removal, button and axis events, so Open and Close take different kinds of number.
    case SDL_CONTROLLERDEVICEADDED:
      gamepad.Open(e.cdevice.which);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      gamepad.Close(e.cdevice.which);
      return;
    case SDL_CONTROLLERBUTTONDOWN:
      gamepad.ButtonDown(static_cast<SDL_GameControllerButton>(e.cbutton.button), e.cbutton.which);
      return;
    case SDL_CONTROLLERBUTTONUP:
      gamepad.ButtonUp(static_cast<SDL_GameControllerButton>(e.cbutton.button));
      return;
    case SDL_CONTROLLERAXISMOTION:
      gamepad.Axis(static_cast<SDL_GameControllerAxis>(e.caxis.axis), e.caxis.value, e.caxis.which);
      return;
    default:
      return;
  }
}

// Mouse button 0 and fingers.
void MouseOrFinger(const SDL_Event& e, UiSystem& ui) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL can mirror a touch as a mouse event marked SDL_TOUCH_MOUSEID. Taking both would press
      // twice, under two pointer ids.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
        return;
      const Vec2 p{float(e.button.x), float(e.button.y)};
      if (e.type == SDL_MOUSEBUTTONDOWN)
        ui.PointerDown(UiSystem::kMouse, p);
      else
        ui.PointerUp(UiSystem::kMouse, p);
      return;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        ui.PointerMove(UiSystem::kMouse, {float(e.motion.x), float(e.motion.y)});
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions come as 0..1 of the window.
      const Vec2 screen = ui.screenSize();
      // A touch at (0.5, 0.25) on an 800 by 600 screen becomes (400, 150).
      const Vec2 p{e.tfinger.x * screen.x, e.tfinger.y * screen.y};
      const long long id = static_cast<long long>(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN)
        ui.PointerDown(id, p);
      else if (e.type == SDL_FINGERMOTION)
        ui.PointerMove(id, p);
      else
        ui.PointerUp(id, p);
      return;
    }
    default:
      return;
  }
}

}  // namespace

void HandleEvent(const SDL_Event& event, InputDevices& devices) {
  if (Captured(event, devices.capture()))
    return;
  KeyEvent(event, devices.keyboard());
  ControllerEvent(event, devices.gamepad());
  // A finger on the screen hides the focus frame of keys and pads until they are used again.
  if (event.type == SDL_FINGERDOWN)
    devices.input().SetDeviceInUse(InputDevice::Touch);
  MouseOrFinger(event, devices.ui());
}

}  // namespace gb
