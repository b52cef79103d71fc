#include "menus/zone01_buttons.h"

#include "progress/player.h"

void Zone01Buttons::Update() {
  ShowZone(Player::zone1Cleared, sceneSetsArea01, "");
}

namespace {

using Area = gb::Handle<gb::UiButton>;

// The buttons are fields of the shared panel; the table names them on this type.
constexpr Area Zone01Buttons::*On(Area AreaPanel::*field) {
  return field;
}

}  // namespace

GB_REFLECT(Zone01Buttons) {
  gb::Reflect<Zone01Buttons>("Zone01Buttons")
      .Field("area01", On(&AreaPanel::area01))
      .Field("area02", On(&AreaPanel::area02))
      .Field("area03", On(&AreaPanel::area03))
      .Field("area04", On(&AreaPanel::area04))
      .Field("area05", On(&AreaPanel::area05))
      .Field("area06", On(&AreaPanel::area06))
      .Field("area07", On(&AreaPanel::area07))
      .Field("area08", On(&AreaPanel::area08))
      .Field("area09", On(&AreaPanel::area09))
      .Message("Zone1Area1Button", &Zone01Buttons::Zone1Area1Button)
      .Message("Zone1Area2Button", &Zone01Buttons::Zone1Area2Button)
      .Message("Zone1Area3Button", &Zone01Buttons::Zone1Area3Button)
      .Message("Zone1Area4Button", &Zone01Buttons::Zone1Area4Button)
      .Message("Zone1Area5Button", &Zone01Buttons::Zone1Area5Button)
      .Message("Zone1Area6Button", &Zone01Buttons::Zone1Area6Button)
      .Message("Zone1Area7Button", &Zone01Buttons::Zone1Area7Button)
      .Message("Zone1Area8Button", &Zone01Buttons::Zone1Area8Button)
      .Message("Zone1Area9Button", &Zone01Buttons::Zone1Area9Button);
}
