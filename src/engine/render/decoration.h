#pragma once
// A piece of the picture with no part in the play (a sign's flicker, a beacon, steam): in a
// run without pixels it switches its object off as it wakes, so a headless run does the work
// it did before the picture had it.
#include "engine/object.h"

namespace gb {

class Decoration : public Component {
 public:
  void Awake() override;
};

}  // namespace gb
