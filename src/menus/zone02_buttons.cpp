#include "menus/zone02_buttons.h"

#include "progress/player.h"

void Zone02Buttons::Update() {
  ShowZone(Player::zone2Cleared, Player::zone1Cleared[8], "Clear zone 1, area 9");
}

namespace {

using Area = gb::Handle<gb::UiButton>;

// The buttons are fields of the shared panel; the table names them on this type.
constexpr Area Zone02Buttons::*On(Area AreaPanel::*field) {
  return field;
}

}  // namespace

GB_REFLECT(Zone02Buttons) {
  gb::Reflect<Zone02Buttons>("Zone02Buttons")
      .Field("area01", On(&AreaPanel::area01))
      .Field("area02", On(&AreaPanel::area02))
      .Field("area03", On(&AreaPanel::area03))
      .Field("area04", On(&AreaPanel::area04))
      .Field("area05", On(&AreaPanel::area05))
      .Field("area06", On(&AreaPanel::area06))
      .Field("area07", On(&AreaPanel::area07))
      .Field("area08", On(&AreaPanel::area08))
      .Field("area09", On(&AreaPanel::area09))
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
