/*
 * Refreshes zone 2's panel every frame from its own cleared flags and zone 1's last one.
 */
#include "menus/zone02_buttons.h"

#include "engine/text.h"
#include "engine/world.h"
#include "progress/player.h"

namespace {
const gb::TextId kNeedsZone1{"Clear zone 1, area 9"};
}  // namespace

void Zone02Buttons::Update() {
  // Index 8 is area 9.
  ShowZone(Player::zone2Cleared, Player::zone1Cleared[8], gb::Tr(world(), kNeedsZone1));
}

GB_REFLECT(Zone02Buttons) {
  gb::Reflect<Zone02Buttons> reflect("Zone02Buttons");
  AreaPanel::ReflectButtons(reflect, 2);
}
