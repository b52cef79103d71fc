#pragma once
// Zone 1's panel of nine area buttons: each loads its area scene "Z01A01".."Z01A09". Area k+1
// can be chosen once area k is cleared; area 1 is left as the scene sets it.
#include "menus/area_panel.h"

class Zone01Buttons : public AreaPanel {
 public:
  Zone01Buttons() : AreaPanel(1) {}
};
