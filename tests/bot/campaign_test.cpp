// The campaign watcher's line for a match, and the quick part of a campaign: a prepared save
// one area short of a zone's next area, played by the bot until that area is cleared.
#include "bot/campaign.h"

#include <gtest/gtest.h>

namespace {

TEST(Campaign, WritesOneLineAMatchWithAreaResultTimeGoldGatesAndDeaths) {
  struct Case {
    gb::MatchLine match;
    std::string line;
  };
  const Case cases[] = {
      {{"Z01A01", true, 301.4, 160, 4, 0},
       "Z01A01  cleared    5:01 game time  gold   160  gates 4  hero deaths 0"},
      {{"Z02A09", false, 3725, 12, 2, 1},
       "Z02A09  lost     1:02:05 game time  gold    12  gates 2  hero deaths 1"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(gb::Campaign::Line(c.match), c.line);
}

}  // namespace
