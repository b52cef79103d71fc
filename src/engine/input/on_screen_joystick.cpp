/*
 * Turns one finger's drag into a stick vector. A pointer going down claims the stick, drags of
 * that same pointer go through Set, and its release sets zero. Set stores the vector, moves the
 * knob and feeds VirtualInput, which weighs it against the other sources.
 */
#include "engine/input/on_screen_joystick.h"

#include "engine/input/virtual_input.h"
#include "engine/log.h"
#include "engine/world.h"

namespace gb {

Vec2 OnScreenJoystick::direction() const {
  const VirtualInput* input = world().service<VirtualInput>();
  return input ? input->joystick() : m_value;
}

void OnScreenJoystick::OnPointerDown(const PointerEvent& e) {
  // One finger steers; a second one on the stick is ignored until the first lets go.
  if (m_held)
    return;
  m_held = true;
  m_pointer = e.id;
  if (VirtualInput* input = world().service<VirtualInput>())
    input->SetDeviceInUse(InputDevice::Touch);
  OnPointerDrag(e);
}

void OnScreenJoystick::OnPointerDrag(const PointerEvent& e) {
  if (!m_held || e.id != m_pointer)
    return;
  // With radius 80 and scale 2 the reach is 160, so a finger 320 to the right of the centre gives
  // x = 2, which is cut to 1 below.
  const float reach = radius * e.scale;
  if (reach <= 0)
    return;
  const Vec2 centre = e.rect.Centre();
  // Screen y grows downward; the joystick's grows upward.
  Vec2 v{(e.position.x - centre.x) / reach, (centre.y - e.position.y) / reach};
  if (const float len = v.Length(); len > 1)
    v = v * (1 / len);
  Set(v);
}

void OnScreenJoystick::OnPointerUp(const PointerEvent& e, bool) {
  if (!m_held || e.id != m_pointer)
    return;
  m_held = false;
  Set({});
}

void OnScreenJoystick::OnDestroy() {
  // VirtualInput keeps the last vector filed under this pointer, so a stick destroyed in mid-drag
  // would go on steering without this.
  if (VirtualInput* input = world().service<VirtualInput>())
    input->Forget(this);
}

void OnScreenJoystick::Set(Vec2 v) {
  m_value = v;
  if (GameObject* k = knob.get()) {
    // Only x and y follow the finger; the knob keeps its own depth.
    const float z = k->transform().localPosition().z;
    k->transform().SetLocalPosition({v.x * radius, v.y * radius, z});
  }
  VirtualInput* input = world().service<VirtualInput>();
  if (!input) {
    Log::Warning("OnScreenJoystick '" + gameObject().path() + "': there is no virtual input");
    return;
  }
  input->SetStick(this, v);
}

}  // namespace gb

using gb::OnScreenJoystick;

GB_REFLECT(OnScreenJoystick) {
  gb::Reflect<OnScreenJoystick>("OnScreenJoystick")
      .Field("radius", &OnScreenJoystick::radius)
      .Field("knob", &OnScreenJoystick::knob);
}
