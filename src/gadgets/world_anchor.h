#pragma once
// Keeps an interface element over a point of the world, so a gadget's buttons float above it
// as the camera moves. The element is a child of a canvas, anchored at the canvas's bottom-left
// corner; while the point is in view the element is kept whole on the screen.
#include "engine/object.h"

class WorldAnchor : public gb::Component {
 public:
  /// The object the element follows.
  gb::Handle<gb::GameObject> target;
  /// Metres from the target's position to the point followed. Kept apart from the target's
  /// own scale, so a bobbing or popping gadget does not shake its buttons.
  gb::Vec2 worldOffset;
  /// Reference pixels from the point's place on the screen to the element's pivot, y up.
  gb::Vec2 offset;
  /// Reference pixels kept free between the element and the screen's edges.
  float margin = 8;

  void Awake() override;
  void LateUpdate() override;

  /// Where the point shows on a screen of `screen` pixels, in the reference pixels of the
  /// canvas (y up from the bottom-left corner); false without a camera.
  bool PointOnCanvas(gb::Vec2 screen, gb::Vec2& out) const;

 private:
  void Place();
};
