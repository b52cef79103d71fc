/*
 * Formats the frame's figures into one line and draws it over a dark box sized to the measured
 * text.
 */
#include "app/debug_overlay.h"

#include <cstdio>

namespace gb {

void DebugOverlay::Draw(const World& world, Painter& painter) const {
  if (!m_shown)
    return;
  // A long scene name is cut at 159 characters, never written past the buffer.
  char line[160];
  std::snprintf(line, sizeof line, "frame %.1f ms   physics ticks %d   objects %zu   scene %s",
                m_frameTime * 1000.0f, world.time().physicsTicksThisFrame, world.objectCount(),
                world.sceneName().c_str());
  // Sizes follow the painter's height: 720 gives text of 18 and a box 28.8 high.
  const float size = painter.size().y / 40.0f;
  const Rect box{8, 8, painter.MeasureText(line, size).x + 16, size * 1.6f};
  painter.FillRoundedRect(box, 6, {0, 0, 0, 0.6f});
  painter.DrawText(line, {box.x + 8, box.y, box.w - 16, box.h}, size, {1, 1, 1, 1},
                   TextAlign::Left);
}

}  // namespace gb
