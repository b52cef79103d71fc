#pragma once
// Zone 2's panel of nine area buttons: each loads its area scene "Z02A01".."Z02A09".
#include "menus/area_panel.h"

class Zone02Buttons : public AreaPanel {
 public:
  Zone02Buttons() : AreaPanel(2) {}

  /// Area k+1 can be chosen once area k is cleared; area 1 needs zone 1's last area.
  void Update() override;

  void Zone2Area1Button() { LoadArea(1); }
  void Zone2Area2Button() { LoadArea(2); }
  void Zone2Area3Button() { LoadArea(3); }
  void Zone2Area4Button() { LoadArea(4); }
  void Zone2Area5Button() { LoadArea(5); }
  void Zone2Area6Button() { LoadArea(6); }
  void Zone2Area7Button() { LoadArea(7); }
  void Zone2Area8Button() { LoadArea(8); }
  void Zone2Area9Button() { LoadArea(9); }
};
