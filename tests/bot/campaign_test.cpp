// The campaign watcher's line for a match, and its accounts of gold, moonstones and what each
// upgrade waited for.
#include "bot/campaign.h"

#include <gtest/gtest.h>

#include "menus/data_displayer.h"
#include "progress/game_values_guard.h"
#include "progress/player.h"

namespace {

gb::MatchLine Match(const char* area, bool cleared, double seconds, int gold, int gates,
                    int deaths) {
  gb::MatchLine m;
  m.area = area;
  m.cleared = cleared;
  m.seconds = seconds;
  m.gold = gold;
  m.gates = gates;
  m.heroDeaths = deaths;
  return m;
}

TEST(Campaign, WritesOneLineAMatchWithAreaResultTimeGoldGatesAndDeaths) {
  // 301.4 seconds show as 5:01, the fraction dropped.
  EXPECT_EQ(gb::Campaign::Line(Match("Z01A01", true, 301.4, 160, 4, 0)),
            "Z01A01  cleared    5:01 game time  gold   160  gates 4  hero deaths 0");
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds, so an hours part appears and the minutes get
  // two digits. Gold is padded on the left to the same width in both lines.
  EXPECT_EQ(gb::Campaign::Line(Match("Z02A09", false, 3725, 12, 2, 1)),
            "Z02A09  lost     1:02:05 game time  gold    12  gates 2  hero deaths 1");
}

// A new game's values, then payments and upgrades as the menu makes them, one a frame.
TEST(Campaign, EconomyCountsGoldInAndOutAndWhatEachUpgradeWaitedFor) {
  gbtest::GameValuesGuard guard;
  Player::ResetRun();
  Player::gold = 30;
  Player::moonstone = 10;
  for (int track = 1; track <= 5; ++track) {
    const UpgradeTrack t = TrackOf(track);
    t.level = 1;
    t.medallionsToLevel = track <= 3 ? 4 : 6;
    t.goldToLevel = track <= 3 ? 10 : 16;
  }
  gb::EconomyWatch watch;
  long long frame = 0;
  watch.Watch(frame++);  // 30 gold, no medallions: every track waits for both
  auto upgrade = [&](int track) {
    const UpgradeTrack t = TrackOf(track);
    ASSERT_TRUE(CanUpgrade(t));
    ++t.level;
    t.medallionsInHand -= t.medallionsToLevel;
    Player::gold -= t.goldToLevel;
    t.goldToLevel = NextGoldPrice(t.goldToLevel);
    watch.Watch(frame++);
  };
  // Plasma's medallions come first, its gold later: it waited for gold.
  Player::plasmaMedallionsInHand = 4;
  Player::gold = 0;
  watch.Watch(frame++);
  Player::gold = 40;
  watch.Watch(frame++);
  upgrade(1);
  // Defence had the gold (30 left) and waited for its medallions.
  Player::defenseMedallionsInHand = 4;
  watch.Watch(frame++);
  upgrade(2);
  // Health's medallions and gold come in one payment, as an area's reward brings them.
  Player::gold = 5;
  watch.Watch(frame++);
  Player::healthMedallionsInHand = 4;
  Player::gold += 20;
  Player::moonstone -= 2;
  watch.Watch(frame++);
  upgrade(3);
  const gb::Economy& e = watch.economy();
  EXPECT_EQ(e.goldIn, 30 + 40 + 20);
  EXPECT_EQ(e.goldSpent, 30 + 10 + 10 + 15 + 10);
  EXPECT_EQ(e.upgrades, 3);
  EXPECT_EQ(e.waitedForGold, 1);
  EXPECT_EQ(e.waitedForMedallions, 1);
  EXPECT_EQ(e.bothAtOnce, 1);
  EXPECT_EQ(e.moonstonesIn, 10);
  EXPECT_EQ(e.moonstonesSpent, 2);
  EXPECT_EQ(watch.Summary(),
            "economy: gold 90 in (the new game's among it), 75 spent (83 %); 3 upgrades, 1 waited "
            "for gold (33 %), 1 for medallions, 1 for both at once; moonstones 10 in, 2 spent");
}

}  // namespace
