#pragma once
// The sprite renderer: which sprite an object shows, tinted how, in which drawing order.
// The drawing service reads these; animation clips and the damage flash write them.
#include <string>

#include "engine/object.h"

namespace gb {

class SpriteRenderer : public Component {
 public:
  /// Name of a sprite in content/art ("hero/idle_0"); empty shows nothing.
  SpriteRef sprite;
  /// Multiplies the sprite's colours; the alpha fades it.
  Color color;
  /// A flash of light over the sprite: its shape shows in this colour, as strongly as the
  /// alpha (0 none, 1 a solid silhouette). A hit flash writes it.
  Color flash{1, 1, 1, 0};
  /// Drawing order: by sorting layer first (lower is further back), then by order.
  int sortingLayer = 0;
  int order = 0;
  /// Mirrors the sprite on its own, beside the mirroring by the object's rotation.
  bool flipX = false;
  /// Squash and stretch of the picture alone, about the sprite's pivot (SquashStretch writes
  /// it); the object's colliders and child points keep their size. Not a field: it is how a
  /// frame looks, never part of a run's state.
  Vec2 drawScale{1, 1};
  // A disabled renderer (Component::enabled) draws nothing: that is "hidden".
};

}  // namespace gb
