// The shipped match screen driven by a match: the life bar's looks, the gadget display's icons
// and button, the labels, and where it all sits on a phone screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/services.h"
#include "combat/life_attributes.h"
#include "engine/anim.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "hero/player_movement.h"
#include "match/inter_match_events.h"
#include "match/match_info.h"
#include "progress/player.h"
#include "waves/enemy_spawn_sys.h"

namespace {

// Drives the shipped match_hud template in a bare world and reads back what its widgets show.
// SetUp instantiates the template, adds a hero with life and wires a MatchInfo to the widgets by
// hand. The tests then change life, click the gadget button or set chips, and step frames with Run
// before they look, because the widgets are read only after the world has updated. The match flags
// and the run state of Player belong to their classes and outlive a fixture, so they are reset
// around each test.
class MatchHud : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<gb::LoadError> errors;
    content.LoadProject(errors);
    MatchInfo::ResetMatchFlags();
    std::vector<gb::LoadError> found;
    hud = game.world.Instantiate(content.FindTemplate("match_hud", found), {});
    // A fatal failure here makes gtest skip the test body, so the tests never search a null hud.
    ASSERT_NE(hud, nullptr);

    gb::GameObject& hero = game.world.CreateObject("Hero");
    hero.AddComponent<PlayerMovement>();
    life = hero.AddComponent<Life_Attributes>();
    life->maxHP = 100;

    gb::GameObject& obj = game.world.CreateObject("Match");
    // The object stays inactive while its components are added and wired, so that activating it
    // below finds every widget reference and price already set.
    obj.SetActive(false);
    obj.AddComponent<InterMatchEvents>();
    obj.AddComponent<EnemySpawnSys>();
    match = obj.AddComponent<MatchInfo>();
    match->lifeBar = Find("HeroPanel/LifeBar")->GetComponent<gb::UiImage>();
    match->gadgetDisplay = Find("GadgetDisplay")->GetComponent<gb::UiImage>();
    match->chipsText = Find("ChipsPanel/ChipsText")->GetComponent<gb::UiText>();
    match->gadgetCostText =
        Find("GadgetDisplay/CostPlate/GadgetCostText")->GetComponent<gb::UiText>();
    match->keyCrackerPrice = 40;
    match->turretPrice = 60;
    match->shieldPrice = 80;
    obj.SetActive(true);
    Run(0.1f);
  }
  void TearDown() override {
    MatchInfo::ResetMatchFlags();
    Player::ResetRun();
  }
  gb::GameObject* Find(const std::string& path) { return hud->Find(path); }
  std::string State(const std::string& path) {
    return Find(path)->GetComponent<gb::Animator>()->state;
  }
  // Steps whole frames until the summed time reaches the request, so 0.1 s is about six frames and
  // 0 s is none.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60)
      game.world.Frame(1.0f / 60);
  }

  gb::Content content{GB_CONTENT_DIR};
  gb::GameServices game{content, /*silent=*/true};
  gb::GameObject* hud = nullptr;
  Life_Attributes* life = nullptr;
  MatchInfo* match = nullptr;
};

TEST_F(MatchHud, TheLifeBarTakesItsFourLooksAndFlashesWhenCritical) {
  const struct {
    int hP;
    const char* state;
  } looks[] = {{100, "Full"}, {80, "Hurt"}, {50, "Low"}, {20, "Critical"}, {100, "Full"}};
  // With maxHP at 100 each hP is also a percentage. The last row goes back to 100 to show that the
  // bar recovers from Critical.
  for (const auto& l : looks) {
    life->hP = l.hP;
    Run(0.1f);
    EXPECT_EQ(State("HeroPanel/LifeBar"), l.state) << l.hP;
  }
  life->hP = 20;
  Run(0.1f);
  // The bar is held by reference, so the later check reads its live colour, while red keeps a copy
  // of the green channel from before the wait.
  const gb::UiImage& bar = *Find("HeroPanel/LifeBar")->GetComponent<gb::UiImage>();
  const float red = bar.color.g;
  Run(0.25f);
  EXPECT_NE(bar.color.g, red) << "the critical bar flashes";
  // 20 of 100 life fills a fifth of the bar; flashing leaves the fill alone.
  EXPECT_FLOAT_EQ(bar.fillAmount, 0.2f);
}

TEST_F(MatchHud, TheGadgetButtonSwitchesTheIconAndThePrice) {
  gb::UiButton& button = *Find("GadgetDisplay")->GetComponent<gb::UiButton>();
  // The template's button gets its target here, since the match object is created by the fixture.
  button.onClick.push_back({&match->gameObject(), "GadgetDispButton", {}});
  const struct {
    const char* state;
    const char* icon;
    const char* price;
  } shown[] = {{"KeyCracker", "KeyCrackerIcon", "40"},
               {"Turret", "TurretIcon", "60"},
               {"Shield", "ShieldIcon", "80"},
               {"KeyCracker", "KeyCrackerIcon", "40"}};
  // Each row is checked before the click, so the first is the state at the start and the fourth,
  // after three clicks, shows the choice wrapping round from Shield to KeyCracker.
  for (const auto& s : shown) {
    EXPECT_EQ(State("GadgetDisplay"), s.state);
    for (const char* icon : {"KeyCrackerIcon", "TurretIcon", "ShieldIcon"})
      EXPECT_EQ(Find(std::string("GadgetDisplay/") + icon)->activeSelf(),
                std::string(icon) == s.icon)
          << s.state << " " << icon;
    EXPECT_EQ(Find("GadgetDisplay/CostPlate/GadgetCostText")->GetComponent<gb::UiText>()->text,
              s.price);
    button.Click();
    Run(0.2f);
  }
  match->chips = 1234;
  Run(0.05f);
  EXPECT_EQ(Find("ChipsPanel/ChipsText")->GetComponent<gb::UiText>()->text, "1234");
}

TEST_F(MatchHud, ItKeepsToTheTopLeftOnPhoneScreens) {
  // The left third, above the joystick: the joystick takes the bottom left, the buttons the bottom
  // right, the pause button the top right and the gate crystals the top centre.
  for (gb::Vec2 screen : {gb::Vec2{1280, 720}, gb::Vec2{2340, 1080}, gb::Vec2{2400, 1080}}) {
    int elements = 0;
    for (const gb::UiElement& e : gb::LayOutInterface(game.world, screen)) {
      if (e.object == hud)
        continue;
      ++elements;
      EXPECT_GE(e.rect.x, 0) << e.object->path();
      EXPECT_GE(e.rect.y, 0) << e.object->path();
      // At 1280 by 720 an element may reach about x 426 and y 446, with y counted down from the
      // top.
      EXPECT_LE(e.rect.x + e.rect.w, screen.x / 3) << e.object->path();
      EXPECT_LE(e.rect.y + e.rect.h, 0.62f * screen.y) << e.object->path();
    }
    // Without a minimum count, an empty layout would pass every bound above.
    EXPECT_GT(elements, 10);
  }
}

}  // namespace
