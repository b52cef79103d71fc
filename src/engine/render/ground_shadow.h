#pragma once
// A shadow that stays on the ground under its parent: it sits where a ray straight down from
// the parent meets `ground`, and shrinks and fades as the parent rises, so a jump reads as
// height. Beyond `reach`, or over a pit, it is hidden. Drawn, it follows its parent sideways only.
#include "engine/field_codec.h"
#include "engine/object.h"

namespace gb {

class GroundShadow : public Component {
 public:
  /// Layers the shadow falls on.
  LayerMask ground;
  /// Metres of height at which the shadow has shrunk to `smallest` and goes.
  float reach = 6;
  /// Share of its size left at `reach`.
  float smallest = 0.35f;

  void Start() override;
  void LateUpdate() override;

 private:
  Vec3 m_scale{1, 1, 1};
  Color m_color;
};

}  // namespace gb
