/*
 * Presses Away when the focus goes and releases it in FrameDone(); further Lost() calls before
 * Gained() change nothing.
 */
#include "app/focus_pause.h"

#include "engine/input/virtual_input.h"

namespace gb {

FocusPause::~FocusPause() {
  m_input.Forget(this);
}

void FocusPause::Lost() {
  if (!m_focused)
    return;
  m_focused = false;
  m_pressed = true;
  m_input.SetButton(this, buttons::Away, true);
}

void FocusPause::FrameDone() {
  if (!m_pressed)
    return;
  m_pressed = false;
  m_input.SetButton(this, buttons::Away, false);
}

}  // namespace gb
