// The match screen's gadget price agrees with what a deploy costs, turns red while the chips
// fall short, and shakes when a capsule is refused for want of chips.
#include <gtest/gtest.h>

#include "engine/ui.h"
#include "gadgets/gadget_fixture.h"

namespace {

using gbtest::GadgetArena;

class PriceTag : public GadgetArena {
 protected:
  void Hud() {
    hud = Spawn("match_hud", {0, 0});
    match->gadgetDisplay = hud->Find("GadgetDisplay")->GetComponent<gb::UiImage>();
    match->gadgetCostText =
        hud->Find("GadgetDisplay/CostPlate/GadgetCostText")->GetComponent<gb::UiText>();
    match->chipsText = hud->Find("ChipsPanel/ChipsText")->GetComponent<gb::UiText>();
    match->Awake();  // finds the display's animator, as at creation in a scene
    Run(0.05f);
  }
  std::string Plate() {
    return hud->Find("GadgetDisplay/CostPlate")->GetComponent<gb::Animator>()->state;
  }
  std::string Price() { return match->gadgetCostText->text; }
  gb::GameObject* hud = nullptr;
};

TEST_F(PriceTag, TheShownPriceIsWhatADeployOfTheShownGadgetCosts) {
  Build(100);
  Hud();
  for (int id : {0, 1, 2}) {
    SCOPED_TRACE(id);
    MatchInfo::currentGadgetId = id;
    Run(0.05f);
    const int shown = std::stoi(Price());
    const int before = match->chips;
    Throw({3.0f * id, 1});
    Run(2);
    EXPECT_EQ(before - match->chips, shown);
    EXPECT_EQ(match->chipsText->text, std::to_string(match->chips));
  }
}

TEST_F(PriceTag, ThePriceTurnsRedWhileTheChipsFallShortAndShakesAtARefusal) {
  Build(25);
  Hud();
  EXPECT_EQ(Plate(), "Affordable");
  MatchInfo::currentGadgetId = 1;  // the turret, 30
  Run(0.05f);
  EXPECT_EQ(Plate(), "Short");
  Throw({0, 1});
  Run(0.4f);
  EXPECT_EQ(Plate(), "Refused");
  Run(0.5f);
  EXPECT_EQ(Plate(), "Short");
  MatchInfo::currentGadgetId = 2;  // the shield, 25
  Run(0.05f);
  EXPECT_EQ(Plate(), "Affordable");
}

}  // namespace
