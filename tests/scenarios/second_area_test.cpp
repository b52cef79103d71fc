// A second area written as the first area's skeleton and a layout of its own: it loads without
// errors, its stretched ground carries the hero, and the pieces fit their widths.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/services.h"
#include "engine/input/script.h"
#include "engine/physics.h"
#include "engine/ui/text.h"
#include "match/match_info.h"

namespace fs = std::filesystem;

namespace {

// In a layout line the numbers after the piece and its optional name are x, y and, for stretched
// pieces, a width centred on x. The three floor pieces meet exactly: ground 10 wide 30 covers -5
// to 25, the pit 25 to 29, the second ground 29 to 43. Moving or widening one means moving its
// neighbours.
const char* kArea = R"({"version": 1, "objects": [
  {"template": "area/camera_rig", "position": [4, 3.2, 0]},
  {"template": "area/night_city"},
  {"name": "Level", "layout": [
    "ground              10    0    30",
    "pit                 27   -1.6  4",
    "ground              36    0    14",
    "platform            8     2.6  7",
    "wall   WallLeft    -6     0",
    "wall   WallRight    44    0",
    "lamp                3     0",
    "mark   FloorLine   -4     0.4",
    "mark   FloorLineEnd 42    0.4"]},
  {"layout": ["spawn 12 0", "spawn 20 0", "spawn 36 0"]},
  {"template": "boards/match_boards", "name": "Match", "overrides": {
    "MatchInfo.zone": 1, "MatchInfo.area": 2}},
  {"template": "area/cam_follow"},
  {"template": "hero", "position": [2, 0.02]},
  {"template": "area/match_canvas"}]})";

TEST(Scenario, ASecondAreaIsTheSkeletonAndALayout) {
  const fs::path dir = fs::temp_directory_path() / ("gb_area2_" + std::to_string(::getpid()));
  // Leftovers from a run with the same process id would make the copy fail, since it isn't told to
  // overwrite.
  fs::remove_all(dir);
  fs::copy(gb::Content::DefaultDir(), dir, fs::copy_options::recursive);
  // The temporary stream closes at the end of this statement, so the scene is fully on disk before
  // the project loads.
  std::ofstream(dir / "scenes" / "Z01A02.json") << kArea;
  {
    gb::Content content(dir.string());
    std::vector<gb::LoadError> errors;
    ASSERT_TRUE(content.LoadProject(errors));
    gb::GameServices game(content, /*silent=*/true);
    ASSERT_TRUE(game.world.LoadSceneNow("Z01A02", errors));
    // Both loads append to the same list, so an error that didn't make either return false still
    // fails the test.
    for (const auto& e : errors)
      ADD_FAILURE() << e.ToString();

    auto* ground = game.world.Find("Level/Ground01")->GetComponent<gb::BoxCollider2D>();
    EXPECT_EQ(ground->size, (gb::Vec2{30, 6})) << "a width no sprite was written at";
    // Half of the height 6 below the object puts the walking surface at the object's own y, 0.
    EXPECT_EQ(ground->offset, (gb::Vec2{0, -3}));
    EXPECT_EQ(game.world.Find("Level/Platform01")->GetComponent<gb::BoxCollider2D>()->size,
              (gb::Vec2{7, 0.5f}));
    EXPECT_NE(game.world.Find("SpawnPlace02/Point03"), nullptr);

    gb::ScriptEvent run;
    run.t = 5.0;
    run.kind = gb::ScriptEvent::Stick;
    run.v = {1, 0};
    gb::ScriptSource script;
    script.SetEvents({run});
    // The stick is pushed at 5 s and never released, leaving 1.5 s of running: from x = 2, passing
    // 8 takes over 4 m/s on average.
    while (game.world.time().unscaledTime < 6.5) {
      // Pumped before the frame, so that frame already sees the stick.
      script.Pump(game.world);
      game.world.Frame(1.0f / 60);
    }
    EXPECT_EQ(game.world.Find("MatchCanvas/AreaText")->GetComponent<gb::UiText>()->text,
              "ZONE 1 - AREA 2")
        << "the label follows the match state's zone and area";
    const gb::Vec3 hero = game.world.Find("Hero")->transform().position();
    EXPECT_GT(hero.x, 8) << "ran right on the ground";
    EXPECT_NEAR(hero.y, 0, 0.1) << "standing on the stretched ground";
    // A language chosen during the match (the options of the pause board) re-labels it.
    game.language.Use("es");
    // The label is read only after another frame has run with the new language.
    game.world.Frame(1.0f / 60);
    EXPECT_EQ(game.world.Find("MatchCanvas/AreaText")->GetComponent<gb::UiText>()->text,
              "ZONA 1 - ÁREA 2");
  }
  // The game and its content went out of scope above, before their folder is deleted.
  fs::remove_all(dir);
}

}  // namespace
