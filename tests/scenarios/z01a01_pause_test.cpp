// The pause of the first area from the keyboard or a gamepad: the virtual "Pause" button opens
// the pause screen, the game freezes, and the same button resumes it.
#include <gtest/gtest.h>

#include "app/focus_pause.h"
#include "app/services.h"
#include "engine/input/script.h"
#include "match/match_info.h"
#include "scenarios/goal_board.h"

namespace {

TEST(Scenario, InZ01A01ThePauseButtonOfAKeyboardFreezesAndResumesTheGame) {
  gb::Content content(std::string(GB_TEST_DATA) + "/../../content");
  std::vector<gb::LoadError> errors;
  ASSERT_TRUE(content.LoadProject(errors));
  gb::GameServices game(content, /*silent=*/true);
  ASSERT_TRUE(game.world.LoadSceneNow("Z01A01", errors));
  gbtest::SkipTheGoalBoard(game.world);
  ASSERT_TRUE(errors.empty()) << errors.front().ToString();

  auto press = [](double t, gb::ScriptEvent::Kind kind) {
    gb::ScriptEvent e;
    e.t = t;
    e.kind = kind;
    e.name = "Pause";
    return e;
  };
  // Pressed once the fight is on; pressed again while the game stands frozen.
  gb::ScriptSource script;
  script.SetEvents({press(5.0, gb::ScriptEvent::Press), press(5.05, gb::ScriptEvent::Release),
                    press(7.0, gb::ScriptEvent::Press), press(7.05, gb::ScriptEvent::Release)});
  auto runUntil = [&](double realSeconds) {
    while (game.world.time().unscaledTime < realSeconds) {
      script.Pump(game.world);
      game.world.Frame(1.0f / 60);
    }
  };
  runUntil(4.9);
  ASSERT_FALSE(MatchInfo::eventIsOn) << "the mission start has handed over the fight";
  runUntil(6.5);
  EXPECT_EQ(game.world.time().timeScale, 0.0f);
  const double frozenAt = game.world.time().time;
  runUntil(6.9);
  EXPECT_EQ(game.world.time().time, frozenAt) << "game time stands while paused";
  runUntil(7.2);
  EXPECT_EQ(game.world.time().timeScale, 1.0f);
  runUntil(9.5);
  EXPECT_FALSE(game.world.FindObjectOfType<MatchInfo>()->gameIsPaused);
}

TEST(Scenario, InZ01A01LeavingTheGameComesBackPausedOnThePauseBoard) {
  gb::Content content(std::string(GB_TEST_DATA) + "/../../content");
  std::vector<gb::LoadError> errors;
  ASSERT_TRUE(content.LoadProject(errors));
  gb::GameServices game(content, /*silent=*/true);
  ASSERT_TRUE(game.world.LoadSceneNow("Z01A01", errors));
  gbtest::SkipTheGoalBoard(game.world);
  gb::FocusPause focus(game.input);
  auto frames = [&](int n) {
    for (int i = 0; i < n && focus.runFrames(); ++i) {
      game.world.Frame(1.0f / 60);
      focus.FrameDone();
    }
  };
  frames(300);  // the mission start hands the fight over after about 4.3 s
  ASSERT_FALSE(MatchInfo::eventIsOn);
  const MatchInfo* match = game.world.FindObjectOfType<MatchInfo>();
  focus.Lost();
  EXPECT_TRUE(focus.runFrames()) << "the frame that carries the press";
  frames(10);
  EXPECT_FALSE(focus.runFrames()) << "then the game stands";
  focus.Gained();
  frames(30);
  EXPECT_TRUE(match->gameIsPaused);
  EXPECT_EQ(game.world.time().timeScale, 0.0f);
  // Leaving again while paused keeps the game paused: it never reaches the resume button.
  focus.Lost();
  frames(1);
  focus.Gained();
  frames(60);
  EXPECT_TRUE(match->gameIsPaused);
  EXPECT_EQ(game.world.time().timeScale, 0.0f);
}

}  // namespace
