// The campaign's road through the menu: with the areas before it cleared, an area's button is
// the one to play and opens its scene; the area after it stays locked.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "match/match_info.h"
#include "menus/menu_fixture.h"
#include "menus/zone01_buttons.h"
#include "menus/zone02_buttons.h"
#include "menus/zone_selection_manager.h"

namespace {

// The first two fields are counts, not flags. Road{9, 5, 2, 6} means all of zone 1 and areas 1 to
// 5 of zone 2 are cleared, so area 6 of zone 2 comes next.
struct Road {
  int zone1Cleared;  // the first areas of zone 1 cleared
  int zone2Cleared;
  int zone;  // the area to play next
  int area;
};

class AreaUnlock : public gbtest::MenuTest, public ::testing::WithParamInterface<Road> {
 protected:
  // Match flags are static and outlive a test, so they are reset on both sides of each one.
  void SetUp() override { MatchInfo::ResetMatchFlags(); }
  void TearDown() override { MatchInfo::ResetMatchFlags(); }
};

TEST_P(AreaUnlock, TheNextAreaOpensItsSceneAndTheOneAfterItIsLocked) {
  const Road road = GetParam();
  OpenMenu();
  // Index 0 is area 1, so a count of 5 sets indexes 0 to 4. Both arrays are written in full, which
  // leaves nothing over from the previous road.
  for (int i = 0; i < 9; ++i) {
    Player::zone1Cleared[i] = i < road.zone1Cleared;
    Player::zone2Cleared[i] = i < road.zone2Cleared;
  }
  const std::string missions = "Menu/Windows/Missions";
  if (road.zone == 2)
    Get<ZoneSelectionManager>(missions).RightArrow();
  Run(0.5f);
  Click(missions + "/Carousel/Go");
  Run(0.1f);

  const std::string panel = missions + (road.zone == 1 ? "/Zone1Panel" : "/Zone2Panel");
  // The two panels have different types, so each is cast to the shared base to give the
  // conditional one type.
  const AreaPanel& buttons = road.zone == 1
                                 ? static_cast<const AreaPanel&>(Get<Zone01Buttons>(panel))
                                 : static_cast<const AreaPanel&>(Get<Zone02Buttons>(panel));
  EXPECT_TRUE(buttons.Unlocked(road.area));
  // Area 9 is the last of its zone and has no next area to check.
  if (road.area < 9) {
    EXPECT_FALSE(buttons.Unlocked(road.area + 1));
  }

  char name[16];
  std::snprintf(name, sizeof name, "/Area%02d", road.area);
  Click(panel + name);
  // Copied before the frames run, because by the end of the loop another scene has taken the
  // menu's place.
  const std::string scene = buttons.SceneOf(road.area);
  // Waits at most 120 frames of 1/60 s, two seconds of game time, and stops as soon as the scene
  // is there.
  for (int i = 0; i < 120 && world->sceneName() != scene; ++i)
    world->Frame(1.0f / 60);
  ASSERT_EQ(world->sceneName(), scene);
  const MatchInfo* match = world->FindObjectOfType<MatchInfo>();
  ASSERT_NE(match, nullptr);
  EXPECT_EQ(match->zone, road.zone);
  EXPECT_EQ(match->area, road.area);
}

INSTANTIATE_TEST_SUITE_P(Campaign, AreaUnlock,
                         ::testing::Values(Road{0, 0, 1, 1}, Road{1, 0, 1, 2}, Road{4, 0, 1, 5},
                                           Road{8, 0, 1, 9}, Road{9, 0, 2, 1}, Road{9, 5, 2, 6},
                                           Road{9, 8, 2, 9}),
                         [](const auto& info) {
                           // Names each case after the area it opens, such as Z02A06; the names
                           // must differ within the suite.
                           return "Z0" + std::to_string(info.param.zone) + "A0" +
                                  std::to_string(info.param.area);
                         });

}  // namespace
