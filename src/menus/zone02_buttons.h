#pragma once
// Zone 2's panel of nine area buttons: each loads its area scene "Z02A01".."Z02A09". Area k+1
// can be chosen once area k is cleared; area 1 needs zone 1's last area.
#include "menus/area_panel.h"

class Zone02Buttons : public AreaPanel {
 public:
  Zone02Buttons() : AreaPanel(2) {}
};
