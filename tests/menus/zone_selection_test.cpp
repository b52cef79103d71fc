// The main menu's tabs, zone carousel and area panels, on the shipped menu scene.
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/json_read.h"
#include "engine/core/text_file.h"
#include "menus/game_ending_scene.h"
#include "menus/menu_fixture.h"
#include "menus/menu_tab_sys.h"
#include "menus/tab_animator.h"
#include "menus/zone01_buttons.h"
#include "menus/zone02_buttons.h"
#include "menus/zone_selection_manager.h"

namespace {

namespace fs = std::filesystem;
using gbtest::MenuTest;

// Tabs and windows share one order: entry i of this list opens entry i of kWindows. The tests
// index both with the same number, so a reordering must be made in both.
const std::array<const char*, 4> kTabs = {"Menu/Tabs/MissionTab", "Menu/Tabs/UpgradeTab",
                                          "Menu/Tabs/StoreTab", "Menu/Tabs/HeroTab"};
const std::array<const char*, 4> kWindows = {"Menu/Windows/Missions", "Menu/Windows/Upgrades",
                                             "Menu/Windows/Store", "Menu/Windows/Hero"};
const char* kMissions = "Menu/Windows/Missions";

class MenuTabs : public MenuTest {
 protected:
  // Reads each window's own active flag, in the order of kWindows, so a whole state can be
  // compared at once.
  std::array<bool, 4> Shown() {
    std::array<bool, 4> shown{};
    for (size_t i = 0; i < kWindows.size(); ++i)
      shown[i] = Object(kWindows[i]).activeSelf();
    return shown;
  }
  // Writes the tabs' flags directly instead of clicking, because a click leaves exactly one tab on
  // and could not produce the states with two or none.
  void SetTabs(std::array<bool, 4> on) {
    for (size_t i = 0; i < kTabs.size(); ++i)
      Get<TabAnimator>(kTabs[i]).isThisOn = on[i];
  }
};

TEST_F(MenuTabs, TheMenuOpensOnTheMissionWindowAndEachTabShowsOnlyItsOwnWindow) {
  OpenMenu();
  EXPECT_EQ(Shown(), (std::array<bool, 4>{true, false, false, false}));
  for (size_t tab = 0; tab < kTabs.size(); ++tab) {
    Click(kTabs[tab]);
    // 0.05 s is three frames, enough for the windows to follow the tab that was clicked.
    Run(0.05f);
    std::array<bool, 4> expected{};
    expected[tab] = true;
    EXPECT_EQ(Shown(), expected) << kTabs[tab];
    for (size_t i = 0; i < kTabs.size(); ++i)
      EXPECT_EQ(Get<TabAnimator>(kTabs[i]).isThisOn, i == tab);
  }
}

TEST_F(MenuTabs, TheFirstSelectedTabInOrderWinsAndNoneSelectedChangesNothing) {
  OpenMenu();
  struct Case {
    std::array<bool, 4> on;
    std::array<bool, 4> shown;
  };
  // The cases run in this order on one menu, and the last depends on the one before it. With tabs
  // 2 and 4 on, the second window shows, because the lower index wins.
  const Case cases[] = {
      {{false, true, false, true}, {false, true, false, false}},
      {{true, false, true, false}, {true, false, false, false}},
      {{false, false, true, true}, {false, false, true, false}},
      // None on: the store stays as the case before left it.
      {{false, false, false, false}, {false, false, true, false}},
  };
  for (const Case& c : cases) {
    SetTabs(c.on);
    Run(0.05f);
    EXPECT_EQ(Shown(), c.shown);
  }
}

class Carousel : public MenuTest {
 protected:
  ZoneSelectionManager& Manager() { return Get<ZoneSelectionManager>(kMissions); }
  bool GoInteractable() {
    return Get<gb::UiButton>("Menu/Windows/Missions/Carousel/Go").interactable;
  }
};

TEST_F(Carousel, ArrowsStepThroughTheThreeScreensAndWrapAtTheEnds) {
  OpenMenu();
  ZoneSelectionManager& m = Manager();
  EXPECT_EQ(m.screen(), 1);
  // Starting from screen 1, four steps right give 2, 3, 1, 2 and so cross the upper end once. The
  // four steps left then start from 2 and give 1, 3, 2, 1, crossing the lower end once.
  const int right[] = {2, 3, 1, 2};
  for (int expected : right) {
    m.RightArrow();
    EXPECT_EQ(m.screen(), expected);
  }
  const int left[] = {1, 3, 2, 1};
  for (int expected : left) {
    m.LeftArrow();
    EXPECT_EQ(m.screen(), expected);
  }
  // The screens' animation follows the counter.
  m.LeftArrow();
  // Eighteen frames give the screen animation time to switch the objects; the counter itself has
  // already changed in the call. One step left from screen 1 wraps to 3.
  Run(0.3f);
  EXPECT_TRUE(Object("Menu/Windows/Missions/Carousel/Screens/Zone3Screen").activeSelf());
  EXPECT_FALSE(Object("Menu/Windows/Missions/Carousel/Screens/Zone1Screen").activeSelf());
}

TEST_F(Carousel, GoOpensZoneOneAlwaysZoneTwoOnlyAfterZoneOnesLastAreaAndNeverScreenThree) {
  OpenMenu();
  ZoneSelectionManager& m = Manager();
  Run(0.05f);
  EXPECT_TRUE(GoInteractable());
  m.RightArrow();
  Run(0.05f);
  EXPECT_FALSE(GoInteractable());
  // Calling the method directly goes past the disabled button, so this checks that the manager
  // itself refuses to open a locked zone.
  m.GoButton();
  EXPECT_FALSE(Object("Menu/Windows/Missions/Zone2Panel").activeSelf());
  m.RightArrow();
  Run(0.05f);
  EXPECT_FALSE(GoInteractable());

  // Index 8 is zone 1's area 9. The carousel stands on screen 3 here, so one step left returns to
  // screen 2, where Go is now allowed.
  Player::zone1Cleared[8] = true;
  m.LeftArrow();
  Run(0.05f);
  EXPECT_TRUE(GoInteractable());
  m.GoButton();
  EXPECT_TRUE(Object("Menu/Windows/Missions/Zone2Panel").activeSelf());
  EXPECT_FALSE(Object("Menu/Windows/Missions/Carousel").activeSelf());
  EXPECT_TRUE(Object("Menu/Windows/Missions/Back").activeSelf());
  m.BackButton();
  EXPECT_FALSE(Object("Menu/Windows/Missions/Zone2Panel").activeSelf());
  EXPECT_TRUE(Object("Menu/Windows/Missions/Carousel").activeSelf());
  EXPECT_FALSE(Object("Menu/Windows/Missions/Back").activeSelf());
  EXPECT_EQ(m.screen(), 2) << "back keeps the screen";
}

// Which area buttons can be chosen for a pattern of cleared flags, and the look each button is
// given for it.
class AreaPanels : public MenuTest {
 protected:
  using MenuTest::MenuTest;
  // The area number is padded to two digits, as in "Zone1Panel/Area02/Status", while the zone
  // number is not.
  std::string Status(int zone, int area) {
    char path[96];
    std::snprintf(path, sizeof path, "Menu/Windows/Missions/Zone%dPanel/Area%02d/Status", zone,
                  area);
    return Text(path);
  }
  std::string Sprite(int zone, int area) {
    char path[96];
    std::snprintf(path, sizeof path, "Menu/Windows/Missions/Zone%dPanel/Area%02d", zone, area);
    return Get<gb::UiImage>(path).sprite;
  }
};

TEST_F(AreaPanels, EachAreaNeedsTheOneBeforeAndZoneTwoNeedsZoneOnesLast) {
  OpenMenu();
  auto& zone1 = Get<Zone01Buttons>("Menu/Windows/Missions/Zone1Panel");
  auto& zone2 = Get<Zone02Buttons>("Menu/Windows/Missions/Zone2Panel");
  // Both panels are shown directly, without Go, so that zone 2's panel runs even in the cases
  // where the carousel would not open it.
  Object("Menu/Windows/Missions/Zone1Panel").SetActive(true);
  Object("Menu/Windows/Missions/Zone2Panel").SetActive(true);
  struct Case {
    std::vector<int> zone1, zone2;  // cleared areas, 1..9
    // Character n-1 stands for area n, so "101100000" means that areas 1, 3 and 4 may be chosen.
    std::string open1, open2;       // which areas may be chosen, '1' for each area
  };
  // Zone 1's first area is open in each case. With areas 2 and 3 cleared, area 2 stays closed
  // because area 1 is not cleared, while 3 and 4 open through 2 and 3, which gives "101100000".
  const Case cases[] = {
      {{}, {}, "100000000", "000000000"},
      {{1}, {}, "110000000", "000000000"},
      {{1, 2, 3}, {}, "111100000", "000000000"},
      {{2, 3}, {}, "101100000", "000000000"},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {}, "111111111", "100000000"},
      {{9}, {}, "100000000", "100000000"},
      // Zone 2's own flags open its next areas, whatever zone 1 holds; its last opens nothing.
      {{}, {1, 2}, "100000000", "011000000"},
      {{9}, {1, 9}, "100000000", "110000000"},
  };
  for (const Case& c : cases) {
    // The flags are static and would pile up from case to case, so each case starts with none set.
    Player::zone1Cleared = Player::zone2Cleared = ZoneCleared{};
    for (int a : c.zone1)
      Player::zone1Cleared[a - 1] = true;
    for (int a : c.zone2)
      Player::zone2Cleared[a - 1] = true;
    Run(0.05f);
    std::string open1, open2;
    for (int area = 1; area <= 9; ++area) {
      open1 += zone1.Unlocked(area) ? '1' : '0';
      open2 += zone2.Unlocked(area) ? '1' : '0';
    }
    EXPECT_EQ(open1, c.open1);
    EXPECT_EQ(open2, c.open2);
  }
  // Locked buttons say what opens them, cleared or not; an open one is the one to play.
  Player::zone1Cleared = ZoneCleared{};
  // Only area 2 is cleared, a state out of the usual order. It separates the two rules: the sprite
  // of area 2 follows its own flag, while its text and whether it can be pressed follow area 1.
  Player::zone1Cleared[1] = true;
  Run(0.05f);
  EXPECT_EQ(Sprite(1, 1), "menus/area_next");
  EXPECT_EQ(Status(1, 1), "PLAY");
  EXPECT_EQ(Sprite(1, 2), "menus/area_cleared");
  EXPECT_EQ(Status(1, 2), "Clear area 1 first");
  EXPECT_FALSE(Get<gb::UiButton>("Menu/Windows/Missions/Zone1Panel/Area02").interactable);
  EXPECT_EQ(Status(1, 3), "PLAY");
  EXPECT_TRUE(Get<gb::UiButton>("Menu/Windows/Missions/Zone1Panel/Area03").interactable);
  EXPECT_EQ(Status(1, 4), "Clear area 3 first");
}

// The shipped content without Z01A02's scene: its button, once open, is "coming soon".
fs::path ContentWithoutZ01A02() {
  // The process id keeps test processes that run side by side out of each other's copy; the
  // removal that follows clears what an earlier run with the same id may have left.
  const fs::path dir = fs::temp_directory_path() / ("gb_no_z01a02_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::copy(gbtest::kShippedContent, dir, fs::copy_options::recursive);
  fs::remove(dir / "scenes" / "Z01A02.json");
  return dir;
}

// The copy is made before the base class is constructed, because the base loads the project from
// it. This destructor's body runs before the base's, so `content` still exists and can name the
// folder to delete.
class AreaPanelsWithAMissingScene : public AreaPanels {
 protected:
  AreaPanelsWithAMissingScene() : AreaPanels(ContentWithoutZ01A02().string()) {}
  ~AreaPanelsWithAMissingScene() override { fs::remove_all(fs::path(content.dir())); }
};

TEST_F(AreaPanelsWithAMissingScene,
       AnAreaThatExistsLoadsByNameAndOneThatDoesNotStaysClosedAndLoadsNothing) {
  OpenMenu();
  Click("Menu/Windows/Missions/Carousel/Go");
  Run(0.05f);
  // With area 1 cleared the order of areas no longer holds area 2 back, so the missing scene is
  // the only reason left for it to be closed.
  Player::zone1Cleared[0] = true;
  Run(0.05f);
  EXPECT_FALSE(Get<gb::UiButton>("Menu/Windows/Missions/Zone1Panel/Area02").interactable);
  EXPECT_EQ(Status(1, 2), "COMING SOON");
  // The message reaches the handler without going through the disabled button, so the handler must
  // refuse the missing scene by itself.
  Get<Zone01Buttons>("Menu/Windows/Missions/Zone1Panel")
      .gameObject()
      .SendMessage("Zone1Area2Button");
  EXPECT_FALSE(world->pendingScene().has_value());

  EXPECT_EQ(Sprite(1, 1), "menus/area_cleared");
  // Time is stopped first, as a paused game would leave it, so that the check below can see the
  // click set it back to 1.
  world->time().timeScale = 0;
  Click("Menu/Windows/Missions/Zone1Panel/Area01");
  ASSERT_TRUE(world->pendingScene().has_value());
  EXPECT_EQ(*world->pendingScene(), "Z01A01");
  EXPECT_EQ(world->time().timeScale, 1.0f) << "an area never opens frozen";
}

// The shipped content with a third zone written as content alone: a panel (an AreaPanel of
// zone 3) beside the other two, its first area's scene and that scene's line in the build list.
fs::path ContentWithAThirdZone() {
  const fs::path dir = fs::temp_directory_path() / ("gb_third_zone_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::copy(gbtest::kShippedContent, dir, fs::copy_options::recursive);
  fs::copy_file(dir / "scenes" / "Z02A01.json", dir / "scenes" / "Z03A01.json");
  // Reads a JSON file, applies `change` in place and writes it back. A failed assertion leaves
  // only this lambda, with the file unchanged. The output stream is a temporary, so it is flushed
  // and closed at the end of its statement, before the fixture loads the folder.
  const auto edit = [&](const fs::path& file, auto change) {
    std::string error;
    std::optional<gb::Json> j =
        gb::ParseJson(gb::ReadTextFile(file.string(), 1 << 24, error).value_or(""), error, true);
    ASSERT_TRUE(j) << file << ": " << error;
    change(*j);
    std::ofstream(file) << j->dump(2);
  };
  edit(dir / "project.json", [](gb::Json& j) { j["buildList"].push_back("Z03A01"); });
  edit(dir / "scenes" / "MainMenu.json", [](gb::Json& j) {
    // Searches depth first for the object named "Missions" and returns a pointer into the document
    // itself, so edits through it reach the file. It is a std::function because a lambda cannot
    // call itself by its own name, and it skips plain values, which have no children.
    const std::function<gb::Json*(gb::Json&)> missions = [&](gb::Json& o) -> gb::Json* {
      if (o.is_object() && o.value("name", "") == "Missions")
        return &o;
      for (gb::Json& e : o)
        if (e.is_structured())
          if (gb::Json* found = missions(e))
            return found;
      return nullptr;
    };
    gb::Json& children = (*missions(j))["children"];
    for (size_t i = 0; i < children.size(); ++i)
      if (children[i].value("name", "") == "Zone2Panel") {
        // This must be a copy: inserting into the array may move its elements, and a reference to
        // the old panel would then dangle.
        gb::Json zone3 = children[i];
        zone3["name"] = "Zone3Panel";
        // Replaces the copied component list with a single AreaPanel, so nothing of zone 2's own
        // panel script stays on it. Other overrides of the copied panel are kept; only the title
        // changes.
        zone3["components"] = {{{"type", "AreaPanel"}, {"fields", {{"zone", 3}}}}};
        zone3["overrides"]["Title/UiText.text"] = "ZONE 3";
        children.insert(children.begin() + static_cast<long>(i) + 1, zone3);
        break;
      }
  });
  return dir;
}

class ThirdZone : public AreaPanels {
 protected:
  ThirdZone() : AreaPanels(ContentWithAThirdZone().string()) {}
  ~ThirdZone() override { fs::remove_all(fs::path(content.dir())); }
};

TEST_F(ThirdZone, ItsScreenOpensAfterZoneTwosLastAreaAndItsFirstAreaLoadsByName) {
  OpenMenu();
  auto& m = Get<ZoneSelectionManager>(kMissions);
  // One step left from screen 1 wraps straight to screen 3.
  m.LeftArrow();
  Run(0.05f);
  ASSERT_EQ(m.screen(), 3);
  EXPECT_FALSE(Get<gb::UiButton>("Menu/Windows/Missions/Carousel/Go").interactable);
  m.GoButton();
  EXPECT_FALSE(Object("Menu/Windows/Missions/Zone3Panel").activeSelf());

  Player::zone1Cleared.fill(true);
  Player::zone2Cleared.fill(true);
  // Both older zones are complete, yet the build list also names Z03A01, whose flag is still
  // unset.
  EXPECT_FALSE(GameEndingScene::EveryAreaCleared(content)) << "zone 3's area is in the list";
  Run(0.05f);
  EXPECT_TRUE(Get<gb::UiButton>("Menu/Windows/Missions/Carousel/Go").interactable);
  m.GoButton();
  EXPECT_TRUE(Object("Menu/Windows/Missions/Zone3Panel").activeSelf());
  Run(0.05f);
  EXPECT_EQ(Text("Menu/Windows/Missions/Zone3Panel/Area02/Number"), "2");
  // Zone 3's area 1 is not cleared either, so this shows that a missing scene takes precedence
  // over the "Clear area 1 first" text.
  EXPECT_EQ(Status(3, 2), "COMING SOON");
  EXPECT_EQ(Sprite(3, 1), "menus/area_next");
  // Taking back zone 2's last flag locks area 1 again while its panel is open. The text names the
  // zone as well, since the area to clear lies in another one.
  Player::zone2Cleared[8] = false;
  Run(0.05f);
  EXPECT_EQ(Status(3, 1), "Clear zone 2, area 9");
  Player::zone2Cleared[8] = true;
  Run(0.05f);
  Click("Menu/Windows/Missions/Zone3Panel/Area01");
  ASSERT_TRUE(world->pendingScene().has_value());
  EXPECT_EQ(*world->pendingScene(), "Z03A01");
  // The build list holds a single area of zone 3, so this one flag completes the set.
  Player::zone3Cleared[0] = true;
  EXPECT_TRUE(GameEndingScene::EveryAreaCleared(content));
}

}  // namespace
