/*
 * Registers the zone 1 panel; AreaPanel supplies the shared button entries.
 */
#include "menus/zone01_buttons.h"

GB_REFLECT(Zone01Buttons) {
  gb::Reflect<Zone01Buttons> reflect("Zone01Buttons");
  AreaPanel::ReflectButtons(reflect, 1);
}
