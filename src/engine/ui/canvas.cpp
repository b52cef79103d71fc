#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace gb {

float Canvas::ScaleFor(Vec2 screen, Vec2 reference) const {
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0)
    return 1;
  if (fitNarrow && screen.x * reference.y < reference.x * screen.y)
    return screen.x / reference.x;
  const float m = std::clamp(match, 0.0f, 1.0f);
  // A blend in log space, so a match of 0.5 treats halving and doubling alike.
  return std::pow(screen.x / reference.x, 1 - m) * std::pow(screen.y / reference.y, m);
}

}  // namespace gb

using gb::Canvas;

GB_REFLECT(Canvas) {
  gb::Reflect<Canvas>("Canvas")
      .Field("sortOrder", &Canvas::sortOrder)
      .Field("match", &Canvas::match)
      .Field("fitNarrow", &Canvas::fitNarrow);
}
