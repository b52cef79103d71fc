// The gadget power-up of the gate sequence finds the deployed gadgets by their GadgetID.
#include <gtest/gtest.h>

#include "gadgets/gadget_fixture.h"
#include "match/inter_match_events.h"

namespace {

class GadgetPowerUp : public gbtest::GadgetArena {};

TEST_F(GadgetPowerUp, TheGadgetPowerUpRaisesTheDefenceOfEveryDeployedGadget) {
  Build(100);
  std::vector<Life_Attributes*> lives;
  float x = 0;
  for (const char* name : {"gadgets/key_cracker", "gadgets/turret", "gadgets/shield"})
    lives.push_back(Spawn(name, {x += 3, 0})->GetComponent<Life_Attributes>());
  Run(0.1f);
  std::vector<int> before;
  for (Life_Attributes* life : lives)
    before.push_back(life->defense);
  // The power-up screen is up: the pick is accepted once.
  auto* events = match->gameObject().AddComponent<InterMatchEvents>();
  gb::LoadContext ctx;
  std::string err;
  ASSERT_TRUE(events->type().FindField("canPowerUp")->read(*events, true, ctx, err)) << err;
  events->GadgetDefenseUp();
  events->GadgetDefenseUp();
  for (size_t i = 0; i < lives.size(); ++i)
    EXPECT_EQ(lives[i]->defense, before[i] + 2) << i;
  // A gadget deployed later does not get it.
  Life_Attributes& later = *Spawn("gadgets/turret", {12, 0})->GetComponent<Life_Attributes>();
  Run(0.1f);
  EXPECT_EQ(later.defense, before[1]);
}

}  // namespace
