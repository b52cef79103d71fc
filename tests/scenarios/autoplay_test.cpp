// The autoplay bot plays the shipped game headless, through the virtual input and button
// clicks only: it gets through the mission start of Z01A01 and fights the waves, in the main
// menu it raises a track it can pay for and starts the next area, from a new game it clears
// Z01A01 in a match of a few minutes, and from a prepared save it goes on where the save is and
// clears an area of each zone.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/services.h"
#include "bot/autoplay.h"
#include "bot/campaign.h"
#include "combat/life_attributes.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/trace.h"
#include "hero/player_movement.h"
#include "match/match_info.h"
#include "menus/data_displayer.h"
#include "menus/menu_fixture.h"
#include "platform/data_dir.h"
#include "platform/temp_folder.h"
#include "progress/game_values_guard.h"
#include "progress/player.h"
#include "progress/save_system.h"
#include "waves/enemy_spawn_sys.h"

namespace {

class Autoplay : public ::testing::Test {
 protected:
  Autoplay() : content(gbtest::kShippedContent) {
    std::vector<gb::LoadError> errors;
    content.LoadProject(errors);
    gb::SetDataDirectory(data.path());
    game = std::make_unique<gb::GameServices>(content, /*silent=*/true);
  }
  ~Autoplay() override {
    game.reset();
    gb::SetDataDirectory({});
  }
  gb::World& world() { return game->world; }

  void Start(const std::string& scene) {
    std::vector<gb::LoadError> errors;
    ASSERT_TRUE(game->LoadFirstScene(scene, errors));
    ASSERT_TRUE(errors.empty()) << errors.front().ToString();
  }
  /// Frames of 1/60 s with the bot feeding the input before each; `each` after every frame.
  template <class F>
  void Play(float seconds, F each) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      bot.Pump(world());
      world().Frame(1.0f / 60);
      each();
    }
  }
  void Play(float seconds) {
    Play(seconds, [] {});
  }

  gbtest::GameValuesGuard guard;
  gb::testing::TempFolder data;
  gb::Content content;
  std::unique_ptr<gb::GameServices> game;
  gb::Autoplay bot;
};

TEST_F(Autoplay, GetsThroughTheMissionStartOfZ01A01ThenRunsJumpsShootsAndKills) {
  Start("Z01A01");
  // The area's fighters, whatever its wave settings name: the first zone's sword fighter and
  // gunner where the roster has them.
  std::vector<gb::LoadError> errors;
  const gb::Template* slasher = content.FindTemplate("enemies/z1_slasher", errors);
  const gb::Template* gunner = content.FindTemplate("enemies/z1_gunner", errors);
  auto* spawner = world().FindObjectOfType<EnemySpawnSys>();
  ASSERT_NE(spawner, nullptr);
  if (slasher && gunner) {
    spawner->enemy1 = spawner->enemy3 = slasher;
    spawner->enemy2 = gunner;
  }
  gb::TraceCapture trace;
  float minX = 1e9f, maxX = -1e9f, maxY = -1e9f;
  bool fought = false;
  Play(60, [&] {
    if (const auto* hero = world().FindObjectOfType<PlayerMovement>()) {
      const gb::Vec3 p = hero->transform().position();
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      maxY = std::max(maxY, p.y);
    }
    fought = fought || !MatchInfo::eventIsOn;
  });
  EXPECT_TRUE(fought) << "the mission start handed over the fight";
  EXPECT_GT(maxX - minX, 15) << "it ran";
  EXPECT_GT(maxY, 1.3f) << "over a pit or a block, or onto a platform";
  EXPECT_GT(bot.stats().jumps, 2);
  int kills = 0;
  for (const gb::Json& hit : trace.Of("hit"))
    if (hit["name"] != "Hero" && hit["hP"].get<int>() <= 0)
      ++kills;
  if (slasher && gunner) {
    EXPECT_GT(bot.stats().shots, 10);
    EXPECT_GE(kills, 2);
  }
}

TEST_F(Autoplay, InTheMenuRaisesATrackItCanPayForAndStartsTheNextArea) {
  Start("MainMenu");
  Player::gold = 1000;
  Player::plasmaMedallionsInHand = Player::plasmaMedallionsToLevel;
  const int plasma = Player::plasmaLvl;
  ASSERT_TRUE(CanUpgrade(TrackOf(1)));
  Play(10);
  EXPECT_EQ(Player::plasmaLvl, plasma + 1);
  EXPECT_LT(Player::gold, 1000);
  EXPECT_EQ(world().sceneName(), "Z01A01");
  const std::vector<std::string>& clicks = bot.stats().clicks;
  ASSERT_GE(clicks.size(), 4u);
  EXPECT_EQ(clicks.front(), "Menu/Tabs/UpgradeTab");
  EXPECT_EQ(clicks[1], "Menu/Windows/Upgrades/Plasma/UpgradeButton");
  // The last press in the menu starts the area (in the match it may turn the gadget display).
  const auto lastInMenu = std::find_if(clicks.rbegin(), clicks.rend(), [](const std::string& c) {
    return c.rfind("Menu/", 0) == 0;
  });
  ASSERT_NE(lastInMenu, clicks.rend());
  EXPECT_EQ(*lastInMenu, "Menu/Windows/Missions/Zone1Panel/Area01");
}

TEST_F(Autoplay, ClearsZ01A01FromANewGameInAMatchOfThreeToEightMinutes) {
  gb::Random::Seed(1);  // the enemies' choices repeat whatever ran before in this process
  Start("MainMenu");
  gb::Campaign campaign({.attempts = 1, .stopAfter = "Z01A01", .maxSeconds = 900});
  EXPECT_EQ(gb::PlayCampaign(world(), bot, campaign, 1.0f / 60), 0) << campaign.Summary();
  ASSERT_EQ(campaign.matches().size(), 1u);
  const gb::MatchLine& match = campaign.matches().front();
  EXPECT_EQ(match.area, "Z01A01");
  EXPECT_TRUE(match.cleared);
  EXPECT_EQ(match.gates, 4);
  EXPECT_EQ(match.heroDeaths, 0);
  EXPECT_GT(match.gold, 0);
  EXPECT_GE(match.seconds, 3 * 60);
  EXPECT_LE(match.seconds, 8 * 60);
  EXPECT_TRUE(Player::zone1Cleared[0]) << "the match paid out and marked the area cleared";
  EXPECT_EQ(world().sceneName(), "MainMenu");
}

TEST_F(Autoplay, SpendingMoonstonesBuysTheStoresMedallionPackBeforeTheNextArea) {
  gb::BotSettings settings;
  settings.spendMoonstones = true;
  bot = gb::Autoplay(settings);
  Start("MainMenu");
  Player::moonstone = 12;
  auto medallions = [] {
    int sum = 0;
    for (int t = 1; t <= 5; ++t)
      sum += TrackOf(t).medallionsInHand;
    return sum;
  };
  const int before = medallions();
  Play(15);
  EXPECT_EQ(Player::moonstone, 2) << "one pack of 10, and 2 kept";
  EXPECT_GE(medallions(), before + 50 - 20) << "50 medallions came, a few spent on upgrades";
  const std::vector<std::string>& clicks = bot.stats().clicks;
  ASSERT_GE(clicks.size(), 2u);
  EXPECT_EQ(clicks[0], "Menu/Tabs/StoreTab");
  EXPECT_EQ(clicks[1], "Menu/Windows/Store/StoreWindow/Shop/Cards/Medallions/Buy");
  EXPECT_EQ(world().sceneName(), "Z01A01");
}

TEST_F(Autoplay, ByThePadAloneRaisesATrackAndClearsZ01A01ThroughEveryBoard) {
  gb::Random::Seed(1);
  Start("MainMenu");
  Player::gold = 1000;
  Player::plasmaMedallionsInHand = Player::plasmaMedallionsToLevel;
  const int plasma = Player::plasmaLvl;
  gb::BotSettings settings;
  settings.pad = true;
  gb::Autoplay padPlayer(settings);
  // Every click must be the focused button's (Submit) or come by a shortcut (Start, Y): no
  // pointer ever.
  std::vector<std::string> clicks, pointerClicks;
  const int listener = game->ui.AddClickListener([&](gb::UiButton& b) {
    clicks.push_back(b.gameObject().path());
    if (&b != game->focus.focused() && !b.GetComponent<gb::ButtonShortcut>())
      pointerClicks.push_back(b.gameObject().path());
  });
  gb::Campaign campaign({.attempts = 1, .stopAfter = "Z01A01", .maxSeconds = 900});
  EXPECT_EQ(gb::PlayCampaign(world(), padPlayer, campaign, 1.0f / 60), 0) << campaign.Summary();
  game->ui.RemoveListener(listener);
  EXPECT_TRUE(pointerClicks.empty()) << ::testing::PrintToString(pointerClicks);
  EXPECT_EQ(Player::plasmaLvl, plasma + 1);
  EXPECT_TRUE(Player::zone1Cleared[0]);
  auto pressed = [&](const std::string& part) {
    return std::count_if(clicks.begin(), clicks.end(),
                         [&](const std::string& c) { return c.find(part) != std::string::npos; });
  };
  EXPECT_EQ(pressed("Menu/Windows/Missions/Zone1Panel/Area01"), 1);
  EXPECT_GE(pressed("Match/Boards/"), 4) << "three power-ups and the reward's OK";
}

// A save a player part of the way through the campaign would have: the first areas of a zone
// cleared, gold and medallions enough for a plasma upgrade.
PlayerData SaveOfAPlayer(int zone1Cleared, int zone2Cleared) {
  PlayerData d;
  d.playerLevel = 3;
  d.expToLevel = 10;
  d.gold = 500;
  d.moonstone = 10;
  d.plasmaLvl = d.defensedLvl = d.healthLvl = d.turretLvl = d.shieldLvl = 2;
  d.plasmaMedallionsInHand = d.plasmaMedallionsToLevel = 4;
  d.defenseMedallionsToLevel = d.healthMedallionsToLevel = 4;
  d.turretMedallionsToLevel = d.shieldMedallionsToLevel = 6;
  d.plasmaGoldToLevel = d.defenseGoldToLevel = d.healthGoldToLevel = 10;
  d.turretGoldToLevel = d.shieldGoldToLevel = 16;
  d.startTimeBtwAd = 600;
  for (int a = 0; a < zone1Cleared; ++a)
    d.zone1Cleared[static_cast<size_t>(a)] = true;
  for (int a = 0; a < zone2Cleared; ++a)
    d.zone2Cleared[static_cast<size_t>(a)] = true;
  return d;
}

TEST_F(Autoplay, FromAPreparedSaveUpgradesAndStartsTheNextAreaOfEitherZone) {
  struct Case {
    int zone1Cleared, zone2Cleared;
    std::string next;
  };
  const Case cases[] = {{4, 0, "Z01A05"}, {9, 0, "Z02A01"}, {9, 5, "Z02A06"}};
  for (const Case& c : cases) {
    Player::ResetRun();
    ASSERT_TRUE(SaveSystem::WriteRecordFile(SaveSystem::SavePath(),
                                            SaveOfAPlayer(c.zone1Cleared, c.zone2Cleared)));
    Start("MainMenu");
    gb::Autoplay player;
    for (int frame = 0; frame < 20 * 60 && world().sceneName() == "MainMenu"; ++frame) {
      player.Pump(world());
      world().Frame(1.0f / 60);
    }
    EXPECT_EQ(world().sceneName(), c.next);
    EXPECT_EQ(Player::plasmaLvl, 3) << c.next << ": the medallions and gold were spent first";
  }
}

}  // namespace

TEST_F(Autoplay, FromAPreparedSaveClearsAnAreaOfEachZoneWithoutFalling) {
  // Upgrades of about the level a campaign has reached there; frames of 1/30 s keep it quick.
  struct Case {
    int zone1Cleared, zone2Cleared, level;
    std::string area;
  };
  const Case cases[] = {{2, 0, 3, "Z01A03"}, {9, 3, 9, "Z02A04"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.area);
    Player::ResetRun();
    PlayerData save = SaveOfAPlayer(c.zone1Cleared, c.zone2Cleared);
    save.plasmaMedallionsInHand = 0;  // nothing to spend: the level is the one given
    save.plasmaLvl = c.level + 1;
    save.defensedLvl = save.healthLvl = c.level;
    save.turretLvl = save.shieldLvl = 1;
    ASSERT_TRUE(SaveSystem::WriteRecordFile(SaveSystem::SavePath(), save));
    gb::Random::Seed(1);
    Start("MainMenu");
    gb::Autoplay player;
    bool fell = false;
    for (int frame = 0; frame < 15 * 60 * 30; ++frame) {
      player.Pump(world());
      world().Frame(1.0f / 30);
      const auto* match = world().FindObjectOfType<MatchInfo>();
      const auto* hero = world().FindObjectOfType<PlayerMovement>();
      if (!match || !hero)
        continue;
      const auto* life = hero->GetComponent<Life_Attributes>();
      fell = fell || (life && !life->isAlive);
      if (match->gatesToOpen <= 0 || fell)
        break;
    }
    EXPECT_EQ(world().sceneName(), c.area);
    EXPECT_FALSE(fell);
    const auto* match = world().FindObjectOfType<MatchInfo>();
    ASSERT_NE(match, nullptr);
    EXPECT_LE(match->gatesToOpen, 0) << "every gate opened within fifteen minutes";
  }
}
