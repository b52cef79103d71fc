/*
 * Passes zone 1's cleared flags to the shared area panel every frame.
 */
#include "menus/zone01_buttons.h"

#include "progress/player.h"

void Zone01Buttons::Update() {
  ShowZone(Player::zone1Cleared, sceneSetsArea01, "");
}

GB_REFLECT(Zone01Buttons) {
  gb::Reflect<Zone01Buttons> reflect("Zone01Buttons");
  AreaPanel::ReflectButtons(reflect, 1);
}
