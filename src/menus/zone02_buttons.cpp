#include "menus/zone02_buttons.h"

#include "progress/player.h"

void Zone02Buttons::Update() {
  ShowZone(Player::zone2Cleared, Player::zone1Cleared[8], "Clear zone 1, area 9");
}

using Area = gb::Handle<gb::UiButton>;

GB_REFLECT(Zone02Buttons) {
  gb::Reflect<Zone02Buttons>("Zone02Buttons")
      .Field<Area>("area01", &Zone02Buttons::area01)
      .Field<Area>("area02", &Zone02Buttons::area02)
      .Field<Area>("area03", &Zone02Buttons::area03)
      .Field<Area>("area04", &Zone02Buttons::area04)
      .Field<Area>("area05", &Zone02Buttons::area05)
      .Field<Area>("area06", &Zone02Buttons::area06)
      .Field<Area>("area07", &Zone02Buttons::area07)
      .Field<Area>("area08", &Zone02Buttons::area08)
      .Field<Area>("area09", &Zone02Buttons::area09)
      .Message("Zone2Area1Button", &Zone02Buttons::Zone2Area1Button)
      .Message("Zone2Area2Button", &Zone02Buttons::Zone2Area2Button)
      .Message("Zone2Area3Button", &Zone02Buttons::Zone2Area3Button)
      .Message("Zone2Area4Button", &Zone02Buttons::Zone2Area4Button)
      .Message("Zone2Area5Button", &Zone02Buttons::Zone2Area5Button)
      .Message("Zone2Area6Button", &Zone02Buttons::Zone2Area6Button)
      .Message("Zone2Area7Button", &Zone02Buttons::Zone2Area7Button)
      .Message("Zone2Area8Button", &Zone02Buttons::Zone2Area8Button)
      .Message("Zone2Area9Button", &Zone02Buttons::Zone2Area9Button);
}
