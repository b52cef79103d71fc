#pragma once
// The F3 overlay: frame time, physics ticks per frame, object count.
#include "engine/painter.h"
#include "engine/world.h"

namespace gb {

class DebugOverlay {
 public:
  void Toggle() { m_shown = !m_shown; }
  bool shown() const { return m_shown; }
  /// Real seconds of the last frame, measured by the runner.
  void SetFrameTime(float seconds) { m_frameTime = seconds; }
  void Draw(const World& world, Painter& painter) const;

 private:
  bool m_shown = false;
  float m_frameTime = 0;
};

}  // namespace gb
