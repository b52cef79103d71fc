#include "engine/input/button_shortcut.h"

#include "engine/input/virtual_input.h"
#include "engine/ui/button.h"
#include "engine/world.h"

namespace gb {

void ButtonShortcut::Update() {
  const VirtualInput* input = world().service<VirtualInput>();
  if (!input || !input->ButtonDown(button))
    return;
  // Click keeps the button's own rules: a hidden or non-interactable one does nothing.
  if (UiButton* target = GetComponent<UiButton>())
    target->Click();
}

}  // namespace gb

using gb::ButtonShortcut;

GB_REFLECT(ButtonShortcut) {
  gb::Reflect<ButtonShortcut>("ButtonShortcut").Field("button", &ButtonShortcut::button);
}
