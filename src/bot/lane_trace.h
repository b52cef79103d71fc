#pragma once
// With --trace, ten times a second of game time while the bot plays a match: where the camera
// looks, where the touch controls sit on the screen, and the hero's and every enemy's body with
// the enemies' sideways body speed and footing. tools/lane reads these lines to measure how often
// an enemy stands under a control, slides, or stands inside another.
#include <vector>

#include "engine/handle.h"
#include "engine/object.h"

namespace gb {

class World;

class LaneTrace {
 public:
  /// Writes a "lane" line when a tenth of a second of game time has begun since the last one.
  void Pump(World& world);

 private:
  /// A number for each enemy, the same for as long as it lives.
  int IdOf(GameObject& enemy);

  std::vector<std::pair<Handle<GameObject>, int>> m_ids;
  int m_nextId = 1;
  long long m_lastTenth = -1;
};

}  // namespace gb
