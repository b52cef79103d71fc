/*
 * Feeds one virtual button from the pointers that went down on an element. Down and up events edit
 * the list of pointer ids and Apply passes on whether any is left, so with two fingers down,
 * lifting one keeps the button held.
 */
#include "engine/input/on_screen_button.h"

#include <algorithm>

#include "engine/input/virtual_input.h"
#include "engine/log.h"
#include "engine/world.h"

namespace gb {

void OnScreenButton::OnPointerDown(const PointerEvent& e) {
  m_pointers.push_back(e.id);
  if (VirtualInput* input = world().service<VirtualInput>())
    input->SetDeviceInUse(InputDevice::Touch);
  Apply();
}

void OnScreenButton::OnPointerUp(const PointerEvent& e, bool) {
  std::erase(m_pointers, e.id);
  Apply();
}

void OnScreenButton::OnDestroy() {
  // The input keeps this object's address as a holder; an element destroyed while pressed would
  // otherwise leave its button held.
  if (VirtualInput* input = world().service<VirtualInput>())
    input->Forget(this);
}

void OnScreenButton::Apply() {
  VirtualInput* input = world().service<VirtualInput>();
  if (!input) {
    Log::Warning("OnScreenButton '" + gameObject().path() + "': there is no virtual input");
    return;
  }
  input->SetButton(this, button, pressed());
}

}  // namespace gb

using gb::OnScreenButton;

GB_REFLECT(OnScreenButton) {
  gb::Reflect<OnScreenButton>("OnScreenButton").Field("button", &OnScreenButton::button);
}
