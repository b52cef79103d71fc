// Every shipped gadget carries the enemies' floating life bar above its top: hidden while the
// gadget is whole, shown once it is hurt.
#include <gtest/gtest.h>

#include "combat/display_bar.h"
#include "combat/life_bar.h"
#include "gadgets/gadget_fixture.h"

namespace {

class GadgetBar : public gbtest::GadgetArena {};

TEST_F(GadgetBar, AHurtGadgetShowsItsFloatingBarAboveItsTop) {
  for (const char* name : {"gadgets/key_cracker", "gadgets/turret", "gadgets/shield"}) {
    SCOPED_TRACE(name);
    SetUp();
    Build();
    gb::GameObject* gadget = Spawn(name, {0, 0});
    Run(0.5f);
    auto* display = gadget->GetComponent<DisplayBar>();
    ASSERT_NE(display, nullptr);
    ASSERT_NE(display->bar(), nullptr);
    LifeBar* bar = display->bar()->GetComponent<LifeBar>();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->shown()) << "a whole gadget shows no bar";
    EXPECT_GT(display->bar()->transform().position().y, 1.5f) << "the bar floats above the body";

    auto* life = gadget->GetComponent<Life_Attributes>();
    life->NormalDamage(30, nullptr);
    Run(0.2f);
    EXPECT_TRUE(bar->shown()) << life->hP << " hit points left";
  }
}

}  // namespace
