// In Z01A01 the hero deploys each of the three gadgets in turn, selected on the match screen
// (by a tap, then by the key that stands for it);
// the chips drop by each price, and an enemy placed before the turret is shot down. The area's
// waves are held off so that only the placed enemy stands in the turret's line.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/services.h"
#include "combat/life_attributes.h"
#include "engine/input/script.h"
#include "gadgets/gadget_id.h"
#include "gadgets/key_cracker.h"
#include "gadgets/shield.h"
#include "gadgets/turret.h"
#include "match/match_info.h"
#include "scenarios/goal_board.h"
#include "waves/enemy_spawn_sys.h"

namespace {

class Z01A01Gadgets : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<gb::LoadError> errors;
    ASSERT_TRUE(content.LoadProject(errors));
    game = std::make_unique<gb::GameServices>(content, /*silent=*/true);
    ASSERT_TRUE(game->world.LoadSceneNow("Z01A01", errors));
    gbtest::SkipTheGoalBoard(game->world);
    ASSERT_TRUE(errors.empty()) << errors.front().ToString();
    // The waves are held off: a wave's enemy walks up to the turret and takes the shots meant
    // for the enemy this test places, so the field stays the gadgets' own.
    auto* waves = game->world.FindObjectOfType<EnemySpawnSys>();
    ASSERT_NE(waves, nullptr);
    waves->SetEnabled(false);
    Run(5);  // the mission start hands over the fight
    ASSERT_FALSE(MatchInfo::eventIsOn);
  }
  void TearDown() override { game.reset(); }

  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i)
      game->world.Frame(1.0f / 60);
  }
  void Click(const std::string& path) {
    gb::ScriptSource script;
    gb::ScriptEvent click;
    click.kind = gb::ScriptEvent::Click;
    click.name = path;
    script.SetEvents({click});
    script.Pump(game->world);
  }
  void Tap(const char* button) {
    game->input.SetButton(this, button, true);
    Run(0.05f);
    game->input.SetButton(this, button, false);
  }
  void Walk(float seconds) {
    game->input.SetStick(this, {1, 0});
    Run(seconds);
    game->input.SetStick(this, {0, 0});
    Run(0.1f);
  }
  MatchInfo& match() { return *game->world.FindObjectOfType<MatchInfo>(); }
  template <class T>
  T* Only() {
    auto all = game->world.FindObjectsOfType<T>();
    return all.size() == 1 ? all.front() : nullptr;
  }
  gb::GameObject* StandInEnemy(gb::Vec2 at) {
    const std::string file = std::string(GB_TEST_DATA) + "/gadgets/stand_in_enemy.json";
    std::ifstream in(file);
    const gb::Json doc = gb::Json::parse(in, nullptr, true, /*ignore_comments=*/true);
    enemyTemplate = gb::Template{"stand_in_enemy", file, doc["object"]};
    return game->world.Instantiate(&enemyTemplate, {at.x, at.y, 0});
  }

  gb::Content content{GB_CONTENT_DIR};
  std::unique_ptr<gb::GameServices> game;
  gb::Template enemyTemplate;
};

TEST_F(Z01A01Gadgets, TheHeroDeploysEachGadgetInTurnAndTheTurretShootsAnEnemyDown) {
  match().chips = 200;  // a match further on, with chips to spend
  const struct {
    int id;
    const char* icon;
    int price;
  } gadgets[] = {{0, "KeyCrackerIcon", match().keyCrackerPrice},
                 {1, "TurretIcon", match().turretPrice},
                 {2, "ShieldIcon", match().shieldPrice}};
  for (const auto& g : gadgets) {
    SCOPED_TRACE(g.icon);
    if (g.id == 1)
      Click("Match/MatchHud/GadgetDisplay");  // a tap on the gadget display
    else if (g.id == 2)
      Tap("Gadget");  // its key or pad button
    Run(0.2f);
    EXPECT_EQ(MatchInfo::currentGadgetId, g.id);
    EXPECT_TRUE(game->world.Find(std::string("Match/MatchHud/GadgetDisplay/") + g.icon)
                    ->activeInHierarchy());
    EXPECT_EQ(match().gadgetCostText->text, std::to_string(g.price));
    const int before = match().chips;
    Tap("Deploy");
    Run(1.5f);
    EXPECT_EQ(match().chips, before - g.price);
    Walk(0.6f);
  }
  EXPECT_EQ(game->world.FindObjectsOfType<GadgetID>().size(), 3u);
  ASSERT_NE(Only<KeyCracker>(), nullptr);
  ASSERT_NE(Only<Shield>(), nullptr);
  Turret* turret = Only<Turret>();
  ASSERT_NE(turret, nullptr);

  // An enemy a few steps before the turret, nearer than the wave's first spawn place.
  const gb::Vec3 at = turret->transform().position();
  Life_Attributes& enemy = *StandInEnemy({at.x + 3, at.y})->GetComponent<Life_Attributes>();
  Run(4);
  EXPECT_FALSE(enemy.isAlive) << "shot down, " << enemy.hP << " hit points left";
}

}  // namespace
