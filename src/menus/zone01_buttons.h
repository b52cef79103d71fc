#pragma once
// Zone 1's panel of nine area buttons: each loads its area scene "Z01A01".."Z01A09".
#include "menus/area_panel.h"

class Zone01Buttons : public AreaPanel {
 public:
  Zone01Buttons() : AreaPanel(1) {}

  /// Area k+1 can be chosen once area k is cleared; area 1 is left as the scene sets it.
  void Update() override;

  void Zone1Area1Button() { LoadArea(1); }
  void Zone1Area2Button() { LoadArea(2); }
  void Zone1Area3Button() { LoadArea(3); }
  void Zone1Area4Button() { LoadArea(4); }
  void Zone1Area5Button() { LoadArea(5); }
  void Zone1Area6Button() { LoadArea(6); }
  void Zone1Area7Button() { LoadArea(7); }
  void Zone1Area8Button() { LoadArea(8); }
  void Zone1Area9Button() { LoadArea(9); }
};
