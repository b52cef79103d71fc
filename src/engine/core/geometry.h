#pragma once
// Rectangles and spans: the few sums that the interface, its layout check, the focus and the
// bot's terrain all make.
#include <algorithm>

#include "engine/core/math.h"

namespace gb {

/// A rectangle in pixels of the drawing target, y growing downward.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h;
  }
  constexpr Vec2 Centre() const { return {x + w / 2, y + h / 2}; }
  constexpr bool operator==(const Rect&) const = default;
};

/// Whether the open spans (lo0, hi0) and (lo1, hi1) share some length: two stretches of
/// ground, two rows of buttons.
constexpr bool SpansOverlap(float lo0, float hi0, float lo1, float hi1) {
  return lo0 < hi1 && lo1 < hi0;
}

/// The smallest rectangle holding both.
constexpr Rect Union(Rect a, Rect b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

/// What the two share: no width or no height where they do not meet.
constexpr Rect Intersection(Rect a, Rect b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

/// How far `inner` reaches past `outer` on its worst side (0 or less: inside).
constexpr float Beyond(Rect inner, Rect outer) {
  return std::max({outer.x - inner.x, outer.y - inner.y, inner.x + inner.w - outer.x - outer.w,
                   inner.y + inner.h - outer.y - outer.h});
}

}  // namespace gb
