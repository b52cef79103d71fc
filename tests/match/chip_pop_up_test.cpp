// The chips a kill paid rise as "+N" from where the enemy fell, fade and go.
#include <gtest/gtest.h>

#include "combat/enemy_fixture.h"
#include "engine/render.h"
#include "engine/ui.h"
#include "gadgets/world_anchor.h"
#include "match/chip_pop_up.h"

namespace {

// Static because the enemy keeps only the address, which must stay valid until it dies.
const gb::Template& PopTemplate() {
  static const gb::Template t{"chip_pop", "", nlohmann::json::parse(R"({
        "name": "ChipPop",
        "components": [{"type": "ChipPopUp", "fields": {"anchor": "Label", "rise": 60,
                        "seconds": 1.0, "fadeFrom": 0.5}}],
        "children": [{"name": "Label",
                      "components": [{"type": "UiRect"}, {"type": "WorldAnchor"}],
                      "children": [{"name": "Number", "components": [{"type": "UiText"}]},
                                   {"name": "Chip", "components": [{"type": "UiImage"}]}]}]})")};
  return t;
}

TEST(ChipPopUp, AKillShowsTheChipsPaidWhereTheEnemyFellThenRisesFadesAndGoes) {
  gbtest::EnemyField f;
  f.match->chips = 40;
  AttackGun& gun = f.Enemy<AttackGun>({3, 1}, [](AttackGun& g, Movement&) {
    g.chipsToGive = 5;
    g.chipPopUp = &PopTemplate();
  });
  f.Begin();
  gun.life->hP = 0;
  f.Frames(1);
  gb::GameObject* pop = f.world.Find("ChipPop");
  ASSERT_NE(pop, nullptr);
  // With no key cracker in the world a kill pays 8 whatever chipsToGive says, so 40 chips become
  // 48.
  EXPECT_EQ(f.world.Find("ChipPop/Label/Number")->GetComponent<gb::UiText>()->text, "+8")
      << "what the match paid, not the enemy's own count";
  EXPECT_NEAR(pop->transform().position().x, 3, 0.01f);
  auto* anchor = pop->GetComponent<ChipPopUp>()->anchor.get();
  auto* chip = f.world.Find("ChipPop/Label/Chip")->GetComponent<gb::UiImage>();
  f.Seconds(0.5f);
  // An even rise would have covered only 30 of the 60 by half the time.
  EXPECT_GT(anchor->offset.y, 40) << "most of the rise comes early";
  EXPECT_NEAR(chip->color.a, 1, 0.05f) << "still whole at half its life";
  f.Seconds(0.25f);
  // At 0.75 s the fade, which began at 0.5 s, is about halfway through.
  EXPECT_LT(chip->color.a, 0.6f);
  // This passes the full second of life, after which the whole object must be gone, not merely
  // invisible.
  f.Seconds(0.3f);
  EXPECT_EQ(f.world.Find("ChipPop"), nullptr);
  EXPECT_EQ(f.match->chips, 48);
}

// Made in the middle of the frame of the kill, it is drawn that very frame: at its place, never
// first at the canvas's corner.
TEST(ChipPopUp, ItIsAtItsPlaceOnTheFirstFrameItIsDrawn) {
  gbtest::EnemyField f;
  gb::GameObject& cam = f.world.CreateObject("Camera");
  cam.AddComponent<gb::Camera>()->orthographicSize = 5.5f;
  cam.transform().SetPosition({0, 0, -10});
  static const gb::Template onCanvas{
      "chip_pop", "", [] {
        nlohmann::json j = PopTemplate().data;
        j["components"].push_back({{"type", "Canvas"}});
        j["children"][0]["components"][1]["fields"] = {{"target", "."}};
        return j;
      }()};
  AttackGun& gun = f.Enemy<AttackGun>({3, 1}, [](AttackGun& g, Movement&) {
    g.chipsToGive = 5;
    g.chipPopUp = &onCanvas;
  });
  f.Begin();
  gun.life->hP = 0;
  f.Frames(1);
  ASSERT_NE(f.world.Find("ChipPop"), nullptr);
  const gb::Vec2 at = f.world.Find("ChipPop/Label")->GetComponent<gb::UiRect>()->anchoredPosition();
  // 3 m right of the camera at 720 px for 11 m, on a 1280x720 canvas.
  EXPECT_NEAR(at.x, 640 + 3 * 720 / 11.0f, 1);
  EXPECT_GT(at.y, 360);
}

}  // namespace
