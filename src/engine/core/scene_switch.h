#pragma once
// A component that loads a scene when told (a button's click binding, an animation event).
#include <string>

#include "engine/object.h"

namespace gb {

class SceneSwitch : public Component {
 public:
  /// Scene name to load; empty loads build index `buildIndex`.
  SceneRef scene;
  int buildIndex = 0;

  /// Loads the scene at the end of this frame, at normal speed.
  void Load();
};

}  // namespace gb
