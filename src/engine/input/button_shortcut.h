#pragma once
// Clicks the button on its own object when a virtual button is pressed: the keyboard's Escape
// and a gamepad's Start reach the pause and resume buttons this way, as a tap would.
#include <string>

#include "engine/object.h"

namespace gb {

class ButtonShortcut : public Component {
 public:
  /// The virtual button that clicks ("Pause").
  std::string button = "Pause";

  void Update() override;
};

}  // namespace gb
