#pragma once
// Where an interface element sits inside its parent, in reference pixels (1280x720 by default).
// Interface coordinates have y growing upward and (0, 0) at the parent's bottom-left corner.
#include "engine/object.h"

namespace gb {

class UiRect : public Component {
 public:
  /// Corners of the parent the element's corners hang from, 0..1 of the parent's size:
  /// (1, 0)..(1, 0) pins the element to the bottom-right corner on any aspect ratio; (0, 0)..(1, 1)
  /// stretches it over the parent.
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  /// The point of the element (0..1 of its own size) that sits at the anchored position; the
  /// transform's scale scales about it.
  Vec2 pivot{0.5f, 0.5f};
  /// Size in reference pixels added to the span between the anchors (the whole size when both
  /// anchors are the same point).
  Vec2 sizeDelta{100, 100};

  /// Offset of the pivot from its anchor point, in reference pixels. It is the transform's local
  /// position (x, y), so scene "position" and animated positions move elements.
  Vec2 anchoredPosition() const { return transform().localPosition().xy(); }
  void SetAnchoredPosition(Vec2 p);
};

}  // namespace gb
