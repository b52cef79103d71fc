#pragma once
// One of the four gate crystals on the match screen; opens when its gate is won.
#include "engine/object.h"

class GateCrystAnim : public gb::Component {
 public:
  void OpenGate();
};
