#include "bot/terrain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/geometry.h"

namespace gb::terrain {

bool GapAhead(const SceneView& view, int dir, float goalX) {
  const Vec2 h = view.hero.position;
  const Vec2 ahead{h.x + dir * kLookAhead, h.y};
  if (view.SurfaceUnder(ahead, kStepHeight, 1.0f))
    return false;
  const Surface* landing = view.SurfaceUnder(ahead, kStepHeight, kDropDepth);
  if (!landing)
    return true;
  // A goal just past the edge, down below, is reached by walking off it.
  if (std::abs(goalX - ahead.x) < 1.5f)
    return false;
  // A pit: a narrow floor below with ground at this height beyond it. Anything else below is
  // a place to drop down to.
  const float beyond = dir > 0 ? landing->right + 0.5f : landing->left - 0.5f;
  return landing->right - landing->left < kPitWidth &&
         view.SurfaceUnder({beyond, h.y}, 1.0f, 1.0f) != nullptr;
}

bool Blocked(const SceneView& view, float y, float fromX, float toX) {
  const float lo = std::min(fromX, toX), hi = std::max(fromX, toX);
  for (const Surface& s : view.surfaces)
    if (SpansOverlap(s.left, s.right, lo, hi) && s.bottom < y && s.top > y)
      return true;
  return false;
}

float ObstacleAhead(const SceneView& view, int dir, float distance) {
  const Vec2 h = view.hero.position;
  float height = 0;
  for (const Surface& s : view.surfaces) {
    // The near side of the box within `distance` ahead.
    const bool ahead = dir > 0 ? s.left > h.x && s.left <= h.x + distance
                               : s.right < h.x && s.right >= h.x - distance;
    if (ahead && s.top > h.y + kStepHeight && s.bottom < h.y + kBodyHeight)
      height = std::max(height, s.top - h.y);
  }
  return height;
}

bool LowCeiling(const SceneView& view, float y, float lo, float hi) {
  for (const Surface& s : view.surfaces)
    if (SpansOverlap(s.left, s.right, lo, hi) && s.bottom > y + kBodyHeight &&
        s.bottom < y + kPitJumpRoom)
      return true;
  return false;
}

const Surface* CeilingAhead(const SceneView& view, int dir) {
  const Vec2 h = view.hero.position;
  // Anything over the way from the hero to the obstacle is in the jump's path.
  const float a = h.x;
  const float b = h.x + dir * (kObstacleAhead + SideReach(view.hero));
  const float lo = std::min(a, b), hi = std::max(a, b);
  const Surface* low = nullptr;
  for (const Surface& s : view.surfaces)
    if (SpansOverlap(s.left, s.right, lo, hi) && s.bottom > h.y + kBodyHeight &&
        s.bottom < h.y + kCeilingHeight && (!low || s.bottom < low->bottom))
      low = &s;
  return low;
}

const Surface* PitAt(const SceneView& view, Vec2 p) {
  const Surface* floor = view.SurfaceUnder(p, kStepHeight, 1.0f);
  if (!floor || floor->right - floor->left >= kPitFloorWidth)
    return nullptr;
  auto higher = [&](float x) {
    const Surface* rim = view.SurfaceUnder({x, floor->top + 3}, 0, 2.5f);
    return rim && rim->top > floor->top + 1;
  };
  return higher(floor->left - 0.3f) && higher(floor->right + 0.3f) ? floor : nullptr;
}

}  // namespace gb::terrain
