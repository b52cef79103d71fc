#include "engine/input/gamepad.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace gb {

GamepadSource::GamepadSource(VirtualInput& input, GamepadBindings bindings)
    : m_input(input), m_bindings(std::move(bindings)) {}

GamepadSource::~GamepadSource() {
  m_input.Forget(this);
  for (SDL_GameController* c : m_open)
    SDL_GameControllerClose(c);
}

void GamepadSource::SetBindings(GamepadBindings bindings) {
  m_input.Forget(this);
  m_bindings = std::move(bindings);
  Apply();
}

void GamepadSource::ButtonDown(SDL_GameControllerButton button, int which) {
  if (button <= SDL_CONTROLLER_BUTTON_INVALID || button >= SDL_CONTROLLER_BUTTON_MAX)
    return;
  Use(which);
  ++m_down[button];
  Apply();
}

void GamepadSource::ButtonUp(SDL_GameControllerButton button) {
  if (button <= SDL_CONTROLLER_BUTTON_INVALID || button >= SDL_CONTROLLER_BUTTON_MAX ||
      m_down[button] == 0)
    return;
  --m_down[button];
  Apply();
}

void GamepadSource::Axis(SDL_GameControllerAxis axis, int value, int which) {
  const float v = std::clamp(value / 32767.0f, -1.0f, 1.0f);
  // Resting sticks drift a little: only a push past the dead zone picks a controller.
  if (std::abs(v) > m_bindings.deadZone)
    Use(which);
  if (axis == SDL_CONTROLLER_AXIS_LEFTX)
    m_stick.x = v;
  else if (axis == SDL_CONTROLLER_AXIS_LEFTY)
    m_stick.y = v;
  else
    return;
  Apply();
}

void GamepadSource::ReleaseAll() {
  m_down.fill(0);
  m_stick = {};
  Apply();
}

void GamepadSource::Open(int deviceIndex) {
  if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) {
    // SDL tells of controllers present at start as added too: open each once.
    if (std::find(m_open.begin(), m_open.end(), c) != m_open.end()) {
      SDL_GameControllerClose(c);
      return;
    }
    m_open.push_back(c);
    // A pad plugged in is the one the player means to play with.
    m_input.SetDeviceInUse(InputDevice::Gamepad);
    const char* name = SDL_GameControllerName(c);
    Log::Info(std::string("Game controller connected: ") + (name ? name : "(no name)"));
  } else {
    Log::Warning(std::string("A game controller could not be opened: ") + SDL_GetError());
  }
}

int GamepadSource::active() const {
  for (SDL_GameController* c : m_open)
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == m_used)
      return m_used;
  return m_open.empty() ? -1 : SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(m_open[0]));
}

SDL_GameController* GamepadSource::controllerInUse() const {
  if (m_input.deviceInUse() != InputDevice::Gamepad)
    return nullptr;
  const int id = active();
  for (SDL_GameController* c : m_open)
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id)
      return c;
  return nullptr;
}

void GamepadSource::Use(int which) {
  if (which >= 0)
    m_used = which;
  m_input.SetDeviceInUse(InputDevice::Gamepad);
}

void GamepadSource::Close(int instanceId) {
  const bool wasActive = instanceId == active();
  std::erase_if(m_open, [&](SDL_GameController* c) {
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != instanceId)
      return false;
    SDL_GameControllerClose(c);
    return true;
  });
  // Buttons held on the lost pad would never come up.
  ReleaseAll();
  if (m_open.empty() && m_input.deviceInUse() == InputDevice::Gamepad)
    m_input.SetDeviceInUse(InputDevice::Keyboard);
  if (wasActive) {
    Log::Info("The game controller in use went away: the game pauses");
    // A press and a release between two frames still count as one press.
    m_input.SetButton(this, buttons::Away, true);
    m_input.SetButton(this, buttons::Away, false);
  }
}

void GamepadSource::Apply() {
  for (const auto& b : m_bindings.buttons) {
    bool held = false;
    for (SDL_GameControllerButton p : b.pads)
      held = held || m_down[p] > 0;
    m_input.SetButton(this, b.name, held);
  }
  auto down = [&](SDL_GameControllerButton b) { return m_down[b] > 0 ? 1.0f : 0.0f; };
  auto any = [&](const std::vector<SDL_GameControllerButton>& pads) {
    float held = 0;
    for (SDL_GameControllerButton p : pads)
      held = std::max(held, down(p));
    return held;
  };
  Vec2 v{any(m_bindings.moveRight) - any(m_bindings.moveLeft),
         any(m_bindings.moveUp) - any(m_bindings.moveDown)};
  if (v == Vec2{}) {
    // A radial dead zone, the rest rescaled so a small push past it is a small move.
    const Vec2 s{m_stick.x, -m_stick.y};
    const float len = s.Length();
    const float dz = m_bindings.deadZone;
    if (len > dz)
      v = s * (std::min(1.0f, (len - dz) / (1 - dz)) / len);
  }
  m_input.SetStick(this, v);
}

}  // namespace gb
