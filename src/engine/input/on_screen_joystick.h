#pragma once
// The on-screen joystick: a finger that goes down on it and drags deflects the virtual
// joystick, up to `radius` reference pixels from the centre of the element for a full push.
#include "engine/ui/pointer.h"

namespace gb {

class OnScreenJoystick : public PointerTarget {
 public:
  /// Reference pixels of drag for a full deflection.
  float radius = 80;
  /// Optional child drawn as the knob; it follows the finger within the radius.
  Handle<GameObject> knob;

  /// This joystick's own deflection (x right, y up, length at most 1).
  Vec2 touch() const { return m_value; }
  /// The virtual joystick, fed by every source (keyboard and gamepad too): what the hero reads.
  Vec2 direction() const;

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e, bool over) override;
  void OnDestroy() override;

 private:
  void Set(Vec2 v);
  long long m_pointer = 0;
  bool m_held = false;
  Vec2 m_value;
};

}  // namespace gb
