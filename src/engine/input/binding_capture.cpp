#include "engine/input/binding_capture.h"

#include "engine/world.h"

namespace gb {

BindingCapture::BindingCapture(World& world) : m_world(&world) {
  world.SetService<BindingCapture>(this);
}

BindingCapture::~BindingCapture() {
  if (m_world)
    m_world->RemoveService<BindingCapture>(this);
}

void BindingCapture::Start(Device device, Done done) {
  Cancel();
  m_device = device;
  m_done = std::move(done);
}

void BindingCapture::Cancel() {
  if (waiting())
    Finish(std::nullopt);
}

bool BindingCapture::Key(SDL_Scancode key) {
  if (!waiting())
    return false;
  if (key == SDL_SCANCODE_ESCAPE)
    Finish(std::nullopt);
  else if (m_device == Device::Keyboard)
    Finish(static_cast<int>(key));
  // Other keys while a pad button is awaited are swallowed: the game stays still.
  return true;
}

bool BindingCapture::Pad(SDL_GameControllerButton button) {
  if (!waiting())
    return false;
  if (m_device == Device::Gamepad && button > SDL_CONTROLLER_BUTTON_INVALID &&
      button < SDL_CONTROLLER_BUTTON_MAX)
    Finish(static_cast<int>(button));
  return true;
}

void BindingCapture::Finish(std::optional<int> code) {
  // `done` may start the next capture: move it out first.
  Done done = std::move(m_done);
  m_done = nullptr;
  done(code);
}

}  // namespace gb
