#include "menus/zone02_buttons.h"

#include "progress/player.h"

void Zone02Buttons::Update() {
  ShowZone(Player::zone2Cleared, Player::zone1Cleared[8], "Clear zone 1, area 9");
}

GB_REFLECT(Zone02Buttons) {
  gb::Reflect<Zone02Buttons> reflect("Zone02Buttons");
  AreaPanel::ReflectButtons(reflect, 2);
}
