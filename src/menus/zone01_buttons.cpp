#include "menus/zone01_buttons.h"

#include "progress/player.h"

void Zone01Buttons::Update() {
  ShowZone(Player::zone1Cleared, sceneSetsArea01, "");
}

using Area = gb::Handle<gb::UiButton>;

GB_REFLECT(Zone01Buttons) {
  gb::Reflect<Zone01Buttons>("Zone01Buttons")
      .Field<Area>("area01", &Zone01Buttons::area01)
      .Field<Area>("area02", &Zone01Buttons::area02)
      .Field<Area>("area03", &Zone01Buttons::area03)
      .Field<Area>("area04", &Zone01Buttons::area04)
      .Field<Area>("area05", &Zone01Buttons::area05)
      .Field<Area>("area06", &Zone01Buttons::area06)
      .Field<Area>("area07", &Zone01Buttons::area07)
      .Field<Area>("area08", &Zone01Buttons::area08)
      .Field<Area>("area09", &Zone01Buttons::area09)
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
