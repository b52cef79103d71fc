/*
 * Turns the back key's down and up events into press and release of Pause, held under this
 * object's own address.
 */
#include "app/back_key.h"

#include "engine/input/virtual_input.h"

namespace gb {

BackKey::~BackKey() {
  m_input.Forget(this);
}

bool BackKey::Handle(const SDL_Event& event) {
  if ((event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) ||
      event.key.keysym.scancode != SDL_SCANCODE_AC_BACK)
    return false;
  // Auto-repeats of a held key are swallowed without pressing again.
  if (!event.key.repeat)
    m_input.SetButton(this, buttons::Pause, event.type == SDL_KEYDOWN);
  return true;
}

}  // namespace gb
