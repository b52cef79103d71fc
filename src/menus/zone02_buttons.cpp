/*
 * Registers the zone 2 panel through the same AreaPanel helper.
 */
#include "menus/zone02_buttons.h"

GB_REFLECT(Zone02Buttons) {
  gb::Reflect<Zone02Buttons> reflect("Zone02Buttons");
  AreaPanel::ReflectButtons(reflect, 2);
}
