// The whole game headless under the sanitizers, played by a scripted fighter for a long stretch
// of game time: back and forth, shooting, jumping and throwing, back to the menu and into the
// area again. Nothing may crash or report, and the number of objects must stay flat. `make test`
// runs a short stretch; `make soak` sets GB_SOAK_SECONDS to half an hour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/services.h"
#include "combat/plasma_b01.h"
#include "engine/log.h"
#include "platform/data_dir.h"
#include "platform/temp_folder.h"
#include "progress/game_values_guard.h"

namespace {

double SoakSeconds() {
  const char* text = std::getenv("GB_SOAK_SECONDS");
  const double seconds = text ? std::atof(text) : 0;
  return seconds > 0 ? seconds : 40;
}

// Runs right for 3 s and left for 3 s, shoots five times a second, jumps every 2 s and throws
// a capsule every 7 s; all in game time so that pauses and boards do not change the pattern.
void Fight(gb::VirtualInput& input, const void* self, double t) {
  const double cycle = std::fmod(t, 6.0);
  input.SetStick(self, {cycle < 3.0 ? 1.0f : -1.0f, 0});
  input.SetButton(self, gb::buttons::Shot, std::fmod(t, 0.2) < 0.1);
  input.SetButton(self, gb::buttons::Jump, std::fmod(t, 2.0) < 0.5);
  input.SetButton(self, gb::buttons::Deploy, std::fmod(t, 7.0) < 0.1);
}

TEST(Soak, AScriptedFighterPlaysAreaAfterAreaWithAFlatObjectCount) {
  gbtest::GameValuesGuard values;
  gb::testing::TempFolder data;
  gb::SetDataDirectory(data.path());
  gb::LogCapture log;  // the game's lines stay out of the test output
  {
    gb::Content content(std::string(GB_TEST_DATA) + "/../../content");
    std::vector<gb::LoadError> errors;
    ASSERT_TRUE(content.LoadProject(errors));
    gb::GameServices game(content, /*silent=*/true);
    gb::World& world = game.world;
    ASSERT_TRUE(game.LoadFirstScene("Z01A01", errors)) << errors.front().ToString();

    const double total = SoakSeconds();
    const double warmUp = std::min(20.0, total / 4);
    constexpr float kFrame = 1.0f / 60;
    // Then back to the menu and in again; a short soak goes round once.
    const double areaStretch = std::min(120.0, total / 2);
    size_t baseline = 0, most = 0, shots = 0;
    int areas = 1;
    double inArea = 0, inMenu = 0;
    int fighter = 0;
    for (double t = 0; t < total; t += kFrame) {
      if (world.sceneName() == "Z01A01") {
        Fight(game.input, &fighter, t);
        if ((inArea += kFrame) >= areaStretch) {
          world.LoadScene(0);
          inArea = 0;
        }
      } else {
        // A match that ended (game over, area clear) comes here too; the menu saves at 3 s.
        game.input.Forget(&fighter);
        if ((inMenu += kFrame) >= 4.0) {
          world.LoadScene("Z01A01");
          ++areas;
          inMenu = 0;
        }
      }
      world.Frame(kFrame);
      if (t >= warmUp && world.sceneName() == "Z01A01") {
        baseline = baseline ? baseline : world.objectCount();
        most = std::max(most, world.objectCount());
        shots = std::max(shots, world.FindObjectsOfType<PlasmaB01>().size());
      }
    }
    ASSERT_GT(baseline, 0u);
    EXPECT_GT(shots, 0u) << "the fighter fought";
    // Shots, capsules and effects come and go; what stays must not pile up.
    EXPECT_LE(most, baseline * 3 + 100) << "from " << baseline << " objects to " << most;
    EXPECT_GE(areas, 2) << "the fighter went round the menu";
    RecordProperty("objects", std::to_string(baseline) + " to " + std::to_string(most) + ", " +
                                  std::to_string(shots) + " shots at most");
  }
  gb::SetDataDirectory({});
}

}  // namespace
