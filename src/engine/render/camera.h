#pragma once
// The orthographic camera: the first active one draws the world. Its object's position is the
// middle of the view.
#include "engine/object.h"

namespace gb {

class Camera : public Component {
 public:
  /// Half the height of the view, in metres; the width follows from the 16:9 frame.
  float orthographicSize = 5;
  /// Fills the view before any sprite is drawn.
  Color backgroundColor{0.11f, 0.13f, 0.20f, 1};
};

}  // namespace gb
