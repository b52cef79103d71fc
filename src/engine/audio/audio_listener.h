#pragma once
// Where the player hears from, usually the camera: clips played at a point are panned by how
// far left or right of it they are.
#include "engine/object.h"

namespace gb {

class AudioListener : public Component {
 public:
  /// Metres to the side at which a sound is heard from that side only.
  float fullPanDistance = 20;

  /// Pan from -1 (left) to 1 (right) of a sound at a world position.
  float PanOf(Vec3 position) const;
};

}  // namespace gb
