/*
 * Plays matches from set-up to closing and checks what they draw, pay, show and write into the
 * progress. Build leaves the match object hidden so that a test can still change its fields; Begin
 * shows it and runs one short frame, and Started does both. Gold and medallions gather in the
 * match and reach the static Player values only through ClosingMatch. Tests that replay several
 * cases load the Menu scene and run a frame first, so that the former hero and match are gone
 * before the next Build.
 */
#include <algorithm>
#include <limits>
#include <set>
#include <vector>

#include "engine/log.h"
#include "engine/random.h"
#include "match/match_fixture.h"
#include "progress/progress_limits.h"

namespace {

using gbtest::MatchTest;

// Kinds run from 1 to 5, with 5 the shield, so the second draw has to stay within 1 to 4 and also
// differ from the first.
TEST_F(MatchTest, SetUpDrawsTwoDifferentKindsAndTheSecondIsNeverTheShield) {
  std::set<int> firsts, seconds;
  for (int seed = 1; seed <= 200; ++seed) {
    // Seeding inside the loop makes a failure repeatable from the seed in its message.
    gb::Random::Seed(static_cast<std::uint64_t>(seed));
    gb::LogCapture log;
    gb::World w;
    gb::GameObject& obj = w.CreateObject("Match");
    obj.AddComponent<EnemySpawnSys>();
    // The draw happens while the component is added: no frame runs before the kinds are read.
    const MatchInfo& m = *obj.AddComponent<MatchInfo>();
    ASSERT_GE(m.medalionID01, 1);
    ASSERT_LE(m.medalionID01, 5);
    ASSERT_GE(m.medalionID02, 1);
    ASSERT_LE(m.medalionID02, 4);
    ASSERT_NE(m.medalionID01, m.medalionID02) << "seed " << seed;
    EXPECT_EQ(log.Count("MedalionID01 = " + std::to_string(m.medalionID01) +
                        " and MedalionID02 = " + std::to_string(m.medalionID02)),
              1);
    firsts.insert(m.medalionID01);
    seconds.insert(m.medalionID02);
  }
  // Ranges alone would pass a draw that leaves a kind out, so 200 seeds must also reach all five
  // first kinds and all four second ones.
  EXPECT_EQ(firsts.size(), 5u);
  EXPECT_EQ(seconds.size(), 4u);
}

TEST_F(MatchTest, AMissingHeroIsLoggedAndTheMatchStillTicks) {
  gb::LogCapture log;
  gb::World w;
  gb::GameObject& obj = w.CreateObject("Match");
  // Neither a hero nor a spawner exists here. The lack of a hero is reported once, and the lack of
  // a spawner when a kill is paid.
  obj.AddComponent<MatchInfo>();
  w.Frame(0.1f);
  EXPECT_EQ(log.Count("MatchInfo found no hero with a Life_Attributes in the scene"), 1);
  obj.GetComponent<MatchInfo>()->ChipGet(5);
  EXPECT_TRUE(log.Contains("has no EnemySpawnSys beside it"));
}

TEST_F(MatchTest, TheMatchFlagsResetBeforeTheFirstFrameTick) {
  // The three values differ from those of a fresh match, so a reset that is skipped shows up.
  MatchInfo::eventIsOn = false;
  MatchInfo::currentGate = 4;
  MatchInfo::currentGadgetId = 2;
  MatchInfo& m = Build();
  m.gameObject().SetActive(true);
  EXPECT_EQ(MatchInfo::currentGate, 4) << "set-up leaves them; the match start resets them";
  Frame();
  EXPECT_TRUE(MatchInfo::eventIsOn);
  EXPECT_EQ(MatchInfo::currentGate, 1);
  EXPECT_EQ(MatchInfo::currentGadgetId, 0);
}

// One kill: a key cracker is placed for each listed level, then chipValue is paid on top of
// chipsBefore.
struct Kill {
  std::vector<int> crackerLevels;
  int chipsBefore, chipValue, chipsAfter;
};

// The sum is the chips held, plus 8, plus chipValue times the level of each key cracker, cut to
// 3141. In the last row 1000 x 3000000 is three billion, more than an int holds, so the cap must
// be applied without first wrapping round.
TEST_F(MatchTest, AKillPaysEightPlusTheChipValueTimesEachKeyCrackerUpToTheCap) {
  const Kill kills[] = {
      {{}, 100, 5, 108},           // no key cracker: the 8 alone
      {{1, 3}, 100, 5, 128},       // 5 + 15 + 8
      {{}, 3140, 5, 3141},         // the cap
      {{3}, 3000, 100, 3141},      // key crackers above the cap still end at it
      {{}, 3171, 5, 3141},         // a gate bonus over the cap is taken back by the next kill
      {{1000}, 0, 3000000, 3141},  // no wrap-around on the way to the cap
  };
  MatchInfo& m = Started();
  for (const Kill& k : kills) {
    std::vector<gb::GameObject*> gadgets;
    for (int level : k.crackerLevels) {
      gadgets.push_back(&world->CreateObject("KeyCracker"));
      gadgets.back()->AddComponent<KeyCracker>()->objectLevel = level;
    }
    m.chips = k.chipsBefore;
    // A kill moves the gate progress on by 4 whatever it pays in chips.
    spawner->gateProgress = 10;
    gb::LogCapture log;
    m.ChipGet(k.chipValue);
    EXPECT_EQ(m.chips, k.chipsAfter) << k.chipsBefore << " + " << k.chipValue;
    EXPECT_EQ(spawner->gateProgress, 14);
    // The line names the plain chip value, not its product with the level. Levels within a row
    // differ, so each line is expected once.
    for (int level : k.crackerLevels)
      EXPECT_EQ(log.Count("You got " + std::to_string(k.chipValue) + " chips from a KC level" +
                          std::to_string(level)),
                1);
    EXPECT_EQ(log.Count("You had " + std::to_string(k.chipsBefore) + "chips, but now you have " +
                        std::to_string(k.chipsAfter)),
              1);
    for (gb::GameObject* g : gadgets)
      world->Destroy(*g);
    // Destroy only marks the objects. Without the flush the next row would count these key
    // crackers as well.
    world->FlushDestroys();
  }
}

struct Gate {
  int gatesBefore, gatesAfter;
  bool firstCounter;  // which counter gains medallionsPerGate
};

TEST_F(MatchTest, EachOpenedGatePaysItsCounterGoldAndThirtyChips) {
  // A count above 4 ends at 3, just as 4 does. The medallions go to the second counter when 3 or 1
  // gates remain and to the first when 2 or 0 remain.
  const Gate gates[] = {{9, 3, false}, {5, 3, false}, {4, 3, false},
                        {3, 2, true},  {2, 1, false}, {1, 0, true}};
  for (const Gate& g : gates) {
    SCOPED_TRACE(g.gatesBefore);
    // The scene change waits for the next frame, which is why a frame follows before the new
    // objects are built.
    world->LoadScene("Menu");
    Frame();
    MatchInfo& m = Build();
    m.gatesToOpen = g.gatesBefore;
    Begin(m);
    // The match start turned the flag on; clearing it proves that opening the gate sets it again.
    MatchInfo::eventIsOn = false;
    life->isAlive = g.gatesAfter > 0;  // the last gate with a dead hero is one more gate
    m.chips = 3141;
    m.gold = 5;
    gb::LogCapture log;
    m.OpeningaGate();
    EXPECT_TRUE(MatchInfo::eventIsOn);
    EXPECT_EQ(m.gatesToOpen, g.gatesAfter);
    EXPECT_EQ(m.medalionGot01, g.firstCounter ? 3 : 0);
    EXPECT_EQ(m.medalionGot02, g.firstCounter ? 0 : 3);
    EXPECT_EQ(m.gold, 15);
    EXPECT_EQ(m.chips, 3171) << "the gate bonus is not capped";
    // The gate number goes from 1 to 2 in every row, because it counts the gates opened and does
    // not follow gatesToOpen.
    EXPECT_EQ(MatchInfo::currentGate, 2);
    EXPECT_EQ(log.Count("OpenGate was calledout in MatchInfo"), 1);
    EXPECT_EQ(log.Count("Gates to open = " + std::to_string(g.gatesAfter)), 1);
    EXPECT_EQ(log.Count("Gates left is 0 and Player is Alive!"), 0);
    EXPECT_EQ(music->clip, dj->gateCompleteClip) << "silent music cuts to the jingle at once";
  }
}

TEST_F(MatchTest, TheLastGateWithTheHeroAliveClearsTheAreaAndDoublesTheGold) {
  MatchInfo& m = Started();
  m.gold = 5;
  for (int gate = 1; gate <= 3; ++gate)
    m.OpeningaGate();
  EXPECT_EQ(MatchInfo::currentGate, 4);
  // Three gates at 30 chips each. The clearing gate adds none, so the count is still 90
  // afterwards.
  EXPECT_EQ(m.chips, 90);
  gb::LogCapture log;
  m.OpeningaGate();
  EXPECT_EQ(m.gatesToOpen, 0);
  // The 5 gold held before is doubled too: 5 + 40 = 45, then 90.
  EXPECT_EQ(m.gold, 2 * (5 + 4 * 10));
  // Two gates went to each counter, at 3 medallions a gate.
  EXPECT_EQ(m.medalionGot01, 6);
  EXPECT_EQ(m.medalionGot02, 6);
  EXPECT_EQ(MatchInfo::currentGate, 4) << "the clearing gate does not raise it";
  EXPECT_EQ(m.chips, 90);
  EXPECT_EQ(log.Count("Gates left is 0 and Player is Alive!"), 1);
  EXPECT_EQ(music->clip, dj->gateCompleteClip) << "the gate jingle fades out first";
  // 70 frames of 1/60 s are about 1.17 s, longer than the one-second fade that has to end before
  // the clip changes.
  for (int i = 0; i < 70; ++i)
    Frame();
  EXPECT_EQ(music->clip, dj->areaClearClip);
}

TEST_F(MatchTest, AHeroFoundDeadCallsTheGameOverOnce) {
  MatchInfo& m = Started();
  MatchInfo::eventIsOn = false;
  gb::LogCapture log;
  life->NormalDamage(500, nullptr);
  Frame();
  // The hero is still dead in this second frame, so a game over that did not remember its first
  // call would log again.
  Frame();
  EXPECT_EQ(log.Count("Game Over Called"), 1);
  EXPECT_TRUE(MatchInfo::eventIsOn);
  EXPECT_EQ(music->clip, dj->gameOverClip) << "a silent source plays the jingle at once";
  (void)m;
}

struct Bar {
  int hP;
  int lifeState;
};

// State 0 needs full life, 1 goes down to 65, 2 down to 40, and 3 is everything below. The fill is
// clamped by itself, so 150 shows a full bar and -20 an empty one.
TEST_F(MatchTest, TheLifeBarShowsFourStatesByItsFill) {
  const Bar bars[] = {{100, 0}, {150, 0}, {99, 1}, {65, 1}, {64, 2},
                      {40, 2},  {39, 3},  {0, 3},  {-20, 3}};
  Started();
  for (const Bar& b : bars) {
    life->hP = b.hP;
    Frame();
    EXPECT_EQ(lifeAnim->GetInteger("LifeState"), b.lifeState) << b.hP << " of 100";
    EXPECT_FLOAT_EQ(lifeBar->fillAmount, std::clamp(b.hP / 100.0f, 0.0f, 1.0f));
  }
}

TEST_F(MatchTest, TheGadgetButtonCyclesUpToTheHighestIdAndTheDisplayFollows) {
  MatchInfo& m = Started();
  const int costs[] = {30, 50, 70};
  // Four presses go through ids 0, 1 and 2 and back to 0, which shows the wrap at the highest id.
  for (int press = 0; press < 4; ++press) {
    const int id = press % 3;
    EXPECT_EQ(MatchInfo::currentGadgetId, id);
    // The button changes only the id; the display, cost and label follow in the next frame.
    Frame();
    EXPECT_EQ(gadgetAnim->GetInteger("gadgetID"), id);
    EXPECT_EQ(m.currentGadgetCost, costs[id]);
    EXPECT_EQ(costText->text, std::to_string(costs[id]));
    gb::LogCapture log;
    m.GadgetDispButton();
    EXPECT_EQ(log.Count("GadgetBut Pressed"), 1);
    // The line carries the id from before the step up, and the wrap from 2 does not write it.
    EXPECT_EQ(log.Count("gadget ID = " + std::to_string(id)), id < 2 ? 1 : 0);
  }

  m.gadgetIdMaxValue = 1;
  MatchInfo::currentGadgetId = 1;
  m.GadgetDispButton();
  EXPECT_EQ(MatchInfo::currentGadgetId, 0);

  MatchInfo::currentGadgetId = 5;  // beyond the highest: left alone, the display keeps its last
  m.GadgetDispButton();
  EXPECT_EQ(MatchInfo::currentGadgetId, 5);
  // The last frame before this one ran with id 0, so its cost of 30 and its picture are what stay
  // on show.
  Frame();
  EXPECT_EQ(m.currentGadgetCost, 30);
  EXPECT_EQ(gadgetAnim->GetInteger("gadgetID"), 0);
}

TEST_F(MatchTest, TheChipsLabelShowsTheChipsInPlainDecimal) {
  MatchInfo& m = Started();
  m.chips = 3141;
  Frame();
  EXPECT_EQ(chipsText->text, "3141");
}

TEST_F(MatchTest, PauseWorksOnlyWhileFightingAndOnce) {
  MatchInfo& m = Started();
  ASSERT_TRUE(MatchInfo::eventIsOn);
  m.PauseMenuButton();
  EXPECT_FALSE(m.gameIsPaused) << "refused during a board sequence";
  MatchInfo::eventIsOn = false;
  m.PauseMenuButton();
  EXPECT_TRUE(m.gameIsPaused);
  // The press that follows finds the game paused already and must not switch the pause off.
  m.gameIsPaused = true;
  m.PauseMenuButton();
  EXPECT_TRUE(m.gameIsPaused);
}

TEST_F(MatchTest, LeavingByTheMenuButtonUnfreezesAndPaysNothing) {
  MatchInfo& m = Started();
  m.gold = 40;
  // The time scale belongs to the world and not to the scene, so a frozen one would be carried
  // into the menu.
  world->time().timeScale = 0;
  m.toMainMenu();
  EXPECT_EQ(world->time().timeScale, 1);
  EXPECT_EQ(world->pendingScene(), "Menu");
  EXPECT_EQ(Player::gold, 0);
}

TEST_F(MatchTest, AudioClipPlayerPlaysAOneShot) {
  MatchInfo& m = Started();
  // The started match may already have a voice playing, so only the difference is checked.
  const size_t before = audio->mixer().voiceCount();
  m.AudioClipPlayer(gbtest::TestClip("gate"));
  EXPECT_EQ(audio->mixer().voiceCount(), before + 1);
}

TEST_F(MatchTest, AudioClipPlayerSoundsEquallyInBothSpeakersWhereverTheHeroStands) {
  MatchInfo& m = Started();
  auto& camera = world->CreateObject("Camera");
  camera.AddComponent<gb::AudioListener>()->fullPanDistance = 20;
  // The listener moves while the match object stays put. 20 is the full pan distance, 45 lies
  // beyond it and -10 is on the other side, so a sound panned by position would come out uneven.
  for (float heroX : {0.0f, 20.0f, 45.0f, -10.0f}) {
    camera.transform().SetPosition({heroX, 3, 0});
    m.AudioClipPlayer(gbtest::TestClip("gate"));
    std::vector<float> out(2 * 4096);
    audio->mixer().Mix(out.data(), 4096, 2);
    double left = 0, right = 0;
    for (size_t i = 0; i < out.size(); i += 2) {
      // Samples alternate left and right. Squares are summed so that positive and negative swings
      // do not cancel out.
      left += out[i] * out[i];
      right += out[i + 1] * out[i + 1];
    }
    EXPECT_GT(left, 0) << "hero at " << heroX;
    EXPECT_NEAR(left, right, 1e-6 * left) << "hero at " << heroX;
  }
}

// One closed match: how it ended, its place and medallion kinds, then the amounts expected in the
// progress. A null line means that no log text is checked.
struct Closing {
  const char* what;
  bool lost;
  int zone, area, id01, id02;
  int plasma, defense, health, turret, shield;
  int goldPaid, moonstones;
  int clearedZone, clearedIndex;  // 0: nothing marked
  const char* line;
};

// Kinds 1 to 5 are plasma, defence, health, turret and shield; any other pays nothing. In the
// first row kind 3 receives the 2 of the first counter as health and kind 1 the 4 of the second as
// plasma. Area 3 marks index 2, one below its number. A zone outside 1 to 5 or an area outside 1
// to 9 marks nothing, yet the rest is still paid. A lost match keeps its gold but gives no
// medallions, moonstones or mark.
TEST_F(MatchTest, ClosingPaysTheMatchIntoTheProgressAndReturnsToTheMenu) {
  const Closing cases[] = {
      {"cleared", false, 2, 3, 3, 1, 4, 0, 2, 0, 0, 60, 2, 2, 2, "Player gold = 60"},
      {"lost", true, 2, 3, 3, 1, 0, 0, 0, 0, 0, 60, 0, 0, 0, nullptr},
      {"zone 0", false, 0, 3, 5, 4, 0, 0, 0, 4, 2, 60, 2, 0, 0, "No area will be unlocked"},
      {"zone 6", false, 6, 3, 2, 3, 0, 2, 4, 0, 0, 60, 2, 0, 0, nullptr},
      {"kind 7", false, 1, 9, 7, 2, 0, 4, 0, 0, 0, 60, 2, 1, 8, "Player DefMeds = 4"},
      {"kind 0", false, 5, 1, 1, 0, 2, 0, 0, 0, 0, 60, 2, 5, 0, "Player PlasmaMeds = 2"},
      {"area 10", false, 3, 10, 4, 1, 4, 0, 0, 2, 0, 60, 2, 0, 0,
       "MatchInfo area 10 of zone 3 is outside 1 to 9: no area is marked cleared"},
      {"area 0", false, 4, 0, 4, 1, 4, 0, 0, 2, 0, 60, 2, 0, 0,
       "MatchInfo area 0 of zone 4 is outside 1 to 9: no area is marked cleared"},
  };
  for (const Closing& c : cases) {
    SCOPED_TRACE(c.what);
    // Closing adds to static values, so the takings of one row would otherwise count in the next.
    Player::ResetRun();
    world->LoadScene("Menu");
    Frame();
    MatchInfo& m = Build();
    m.zone = c.zone;
    m.area = c.area;
    Begin(m);
    // Set after Begin because set-up draws the kinds at random and would overwrite them.
    m.medalionID01 = c.id01;
    m.medalionID02 = c.id02;
    m.medalionGot01 = 2;
    m.medalionGot02 = 4;
    m.gold = 60;
    if (c.lost) {
      life->hP = 0;
      // The match learns of the death only when a frame runs, so closing without it would not
      // count as lost.
      Frame();
    }
    gb::LogCapture log;
    // No gate is opened in these rows: what is paid depends on whether the hero was lost, not on
    // the gates.
    m.ClosingMatch();
    EXPECT_EQ(world->pendingScene(), "Menu");
    EXPECT_EQ(Player::gold, c.goldPaid);
    EXPECT_EQ(Player::moonstone, c.moonstones);
    EXPECT_EQ(std::vector<int>({Player::plasmaMedallionsInHand, Player::defenseMedallionsInHand,
                                Player::healthMedallionsInHand, Player::turretMedallionsInHand,
                                Player::shieldMedallionsInHand}),
              std::vector<int>({c.plasma, c.defense, c.health, c.turret, c.shield}));
    const ZoneCleared* zones[] = {&Player::zone1Cleared, &Player::zone2Cleared,
                                  &Player::zone3Cleared, &Player::zone4Cleared,
                                  &Player::zone5Cleared};
    // All five zones are compared in full, so a mark in a wrong zone or at a wrong index fails
    // too.
    for (int z = 1; z <= 5; ++z) {
      ZoneCleared expected{};
      if (z == c.clearedZone)
        expected[static_cast<size_t>(c.clearedIndex)] = true;
      EXPECT_EQ(*zones[z - 1], expected) << "zone " << z;
    }
    EXPECT_EQ(log.Count("Player moonstone = 2"), c.lost ? 0 : 1);
    if (c.line) {
      EXPECT_EQ(log.Count(c.line), 1);
    }
    // Closing only requests the menu; this frame loads it.
    Frame();
    EXPECT_EQ(world->sceneName(), "Menu");
  }
}

// One set of gate payments against amounts already in the progress.
struct FullPurse {
  const char* what;
  int goldPerGate, medallionsPerGate;
  int inHand;  // the progress gold, moonstones and medallions before the match
};

TEST_F(MatchTest, TakingsAndPaymentsStopAtTheMostAnAmountHolds) {
  constexpr int kMax = ProgressLimits::kMaxAmount;
  constexpr int kIntMax = std::numeric_limits<int>::max();
  const FullPurse cases[] = {
      {"full purse", 10, 1, kMax},
      {"nearly full purse", 10, 1, kMax - 1},
      {"the gates pay the most an int holds", kIntMax, kIntMax, 0},
      {"both", kIntMax, kIntMax, kIntMax},
  };
  for (const FullPurse& c : cases) {
    SCOPED_TRACE(c.what);
    Player::ResetRun();
    world->LoadScene("Menu");
    Frame();
    MatchInfo& m = Started();
    m.goldPerGate = c.goldPerGate;
    m.medallionsPerGate = c.medallionsPerGate;
    // Fixed kinds send the first counter to plasma and the second to defence, where the checks
    // look.
    m.medalionID01 = 1;
    m.medalionID02 = 2;
    Player::gold = Player::moonstone = c.inHand;
    Player::plasmaMedallionsInHand = Player::defenseMedallionsInHand = c.inHand;
    for (int gate = 0; gate < 4; ++gate)
      m.OpeningaGate();
    // A sum that wrapped round would show up as a negative amount.
    EXPECT_GE(m.gold, 0);
    EXPECT_GE(m.medalionGot01, 0);
    m.ClosingMatch();
    // Four gates doubled make eight times the gate gold. The sum is taken in long long because
    // eight times the largest int would overflow the expectation itself.
    EXPECT_EQ(Player::gold, std::min<long long>(kMax, c.inHand + 8LL * c.goldPerGate));
    EXPECT_EQ(Player::moonstone, std::min<long long>(kMax, c.inHand + 2LL));
    EXPECT_EQ(Player::plasmaMedallionsInHand,
              std::min<long long>(kMax, c.inHand + 2LL * c.medallionsPerGate));
    EXPECT_EQ(Player::defenseMedallionsInHand, Player::plasmaMedallionsInHand);
  }
}

TEST_F(MatchTest, AWholeClearedMatchPaysEightGatesOfGoldAndTwoMoonstones) {
  MatchInfo& m = Started();
  for (int gate = 0; gate < 4; ++gate)
    m.OpeningaGate();
  m.ClosingMatch();
  EXPECT_EQ(Player::gold, 8 * 10);
  EXPECT_EQ(Player::moonstone, 2);
  EXPECT_TRUE(Player::zone1Cleared[0]);
}

TEST_F(MatchTest, AGameOverAfterTwoGatesPaysTheirGoldOnly) {
  // Two of the four gates pay 10 gold each with no doubling, which comes only with a cleared area.
  // Their medallions are in the counters but are forfeited by the loss.
  MatchInfo& m = Started();
  m.OpeningaGate();
  m.OpeningaGate();
  life->hP = 0;
  Frame();
  m.ClosingMatch();
  EXPECT_EQ(Player::gold, 2 * 10);
  EXPECT_EQ(Player::moonstone, 0);
  EXPECT_EQ(Player::plasmaMedallionsInHand + Player::defenseMedallionsInHand +
                Player::healthMedallionsInHand + Player::turretMedallionsInHand +
                Player::shieldMedallionsInHand,
            0);
  EXPECT_FALSE(Player::zone1Cleared[0]);
}

TEST_F(MatchTest, AnAreaSceneSetsEveryFieldAndTheMatchFindsItsPieces) {
  std::vector<gb::LoadError> errors;
  // Loads at once, without waiting for a frame, and collects the errors so that each can be
  // listed.
  ASSERT_TRUE(world->LoadSceneNow("Arena", errors));
  for (const gb::LoadError& e : errors)
    ADD_FAILURE() << e.ToString();
  Frame();
  MatchInfo& m = Match();
  EXPECT_EQ(world->Find("Hud/Chips")->GetComponent<gb::UiText>()->text, "120");
  EXPECT_EQ(world->Find("Hud/Cost")->GetComponent<gb::UiText>()->text, "40");
  EXPECT_EQ(world->Find("Hud/LifeBar")->GetComponent<gb::Animator>()->GetInteger("LifeState"), 0);
  m.OpeningaGate();
  EXPECT_EQ(m.gold, 15);
  EXPECT_EQ(m.medalionGot02, 2);
  m.ClosingMatch();
  // Index 3 stands for area 4, here in zone 2, both taken from the scene's own fields.
  EXPECT_TRUE(Player::zone2Cleared[3]);
  EXPECT_EQ(world->pendingScene(), "Menu");
}

}  // namespace
