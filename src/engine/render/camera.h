#pragma once
// The orthographic camera: the first active one draws the world. Its object's position is the
// middle of the view.
#include "engine/object.h"

namespace gb {

class Camera : public Component {
 public:
  /// Half the height of the view, in metres, on a screen of 16:9 or wider (which shows more at
  /// the sides); a narrower screen keeps the 16:9 width and shows more height.
  float orthographicSize = 5;
  /// Fills the view before any sprite is drawn.
  Color backgroundColor{0.11f, 0.13f, 0.20f, 1};
};

}  // namespace gb
