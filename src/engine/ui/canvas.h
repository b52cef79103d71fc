#pragma once
// The root of an interface: its children are laid out in reference pixels and scaled to the
// screen. Every active canvas draws over the game, in sortOrder, then in creation order.
#include "engine/object.h"

namespace gb {

class Canvas : public Component {
 public:
  /// Canvases with a higher order draw later, over the others, and are hit first.
  int sortOrder = 0;
  /// How the reference size meets the screen: 0 keeps the reference width, 1 the reference
  /// height (a wider phone shows more canvas at the sides), between them a blend. Anchors keep
  /// elements at the edges either way.
  float match = 1;
  /// On a screen narrower than the reference shape (4:3 against 16:9) the reference width is
  /// kept instead, so a layout made for the reference shape fits whole and never overlaps.
  bool fitNarrow = false;

  /// Screen pixels per reference pixel on a screen of `screen` pixels.
  float ScaleFor(Vec2 screen, Vec2 reference) const;
};

}  // namespace gb
