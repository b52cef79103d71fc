#pragma once
// The key cracker gadget: multiplies the chips paid per defeated enemy by its level.
#include "engine/object.h"

class KeyCracker : public gb::Component {
 public:
  /// Level; the chip multiplier of this key cracker.
  int objectLevel = 1;

  /// Shows that chips went through this key cracker.
  void TransmitAnimation();
};
