#pragma once
// Interface elements that take pointer presses: buttons and the on-screen controls. The
// interface finds the topmost one under a press; that element then owns the pointer (drags
// and the release go to it) until the pointer goes up.
#include "engine/object.h"
#include "engine/painter.h"

namespace gb {

/// A pointer: the mouse or one finger. Positions are in screen pixels, y growing downward.
struct PointerEvent {
  long long id = 0;
  Vec2 position;
  /// The element's rectangle on the screen when the event came.
  Rect rect;
  /// Screen pixels per reference pixel of the element's canvas.
  float scale = 1;
};

class PointerTarget : public Component {
 public:
  /// False: presses pass through to what lies below (a button that is not interactable).
  virtual bool AcceptsPointer() const { return true; }
  virtual void OnPointerDown(const PointerEvent& /*e*/) {}
  virtual void OnPointerDrag(const PointerEvent& /*e*/) {}
  /// `over`: the pointer went up inside the element.
  virtual void OnPointerUp(const PointerEvent& /*e*/, bool /*over*/) {}
};

}  // namespace gb
