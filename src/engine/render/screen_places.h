#pragma once
// Where a piece of the interface is drawn. The interface answers it (it lays the pieces out);
// the renderer's parts ask through this, below the interface (an emitter on a gate's crystal
// throws its burst from the crystal's place on the screen).
#include <optional>

#include "engine/core/geometry.h"

namespace gb {

class GameObject;

class ScreenPlaces {
 public:
  virtual ~ScreenPlaces() = default;
  /// The screen rectangle (pixels, y down) of `object` where it is a laid-out piece of the
  /// interface; nothing for an object of the world.
  virtual std::optional<Rect> ScreenRectOf(const GameObject& object) const = 0;
};

}  // namespace gb
