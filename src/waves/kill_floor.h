#pragma once
// A line below an area: a fighter that falls below it (into a pit, off the level) has its hit
// points set to 0, so it dies the normal way and pays once. An enemy left falling for ever
// would keep its EnemyTag and lock the match.
#include "engine/object.h"

class KillFloor : public gb::Component {
 public:
  void FixedUpdate() override;
};
