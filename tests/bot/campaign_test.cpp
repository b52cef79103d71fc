// The campaign watcher's line for a match.
#include "bot/campaign.h"

#include <gtest/gtest.h>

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

}  // namespace
