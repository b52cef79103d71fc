// The pause of the first area from the keyboard or a gamepad: the virtual "Pause" button opens
// the pause screen, the game freezes, and the same button resumes it.
#include <gtest/gtest.h>

#include "app/focus_pause.h"
#include "app/services.h"
#include "engine/input/script.h"
#include "engine/ui/ui_system.h"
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
  gb::FocusPause focus(game.input, game.world);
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

// A phone's second pause: the first is resumed by a touch on Resume, and the next comes while
// the board is still closing (the match's pause button works again only 1.6 s after Resume).
// It must not be lost: the game comes back to the pause board, whether the player left the game
// or turned the phone upright.
TEST(Scenario, InZ01A01APauseAskedWhileThePauseBoardClosesIsKeptUntilItTakes) {
  struct Case {
    const char* how;
    bool leaves;  // the game goes away and comes back; else the frames go on
  };
  for (const Case& c : {Case{"left the game", true}, Case{"turned the phone upright", false}}) {
    SCOPED_TRACE(c.how);
    gb::Content content(std::string(GB_TEST_DATA) + "/../../content");
    std::vector<gb::LoadError> errors;
    ASSERT_TRUE(content.LoadProject(errors));
    gb::GameServices game(content, /*silent=*/true);
    ASSERT_TRUE(game.world.LoadSceneNow("Z01A01", errors));
    gbtest::SkipTheGoalBoard(game.world);
    gb::FocusPause focus(game.input, game.world);
    gb::ScriptSource touches;
    auto frames = [&](int n) {
      for (int i = 0; i < n && focus.runFrames(); ++i) {
        touches.Pump(game.world);
        game.world.Frame(1.0f / 60);
        focus.FrameDone();
      }
    };
    auto pause = [&] {
      if (c.leaves) {
        focus.Lost();
        frames(10);
        focus.Gained();
      } else {
        focus.Ask();
      }
    };
    // A finger on Resume where the board draws it, as the phone's touch lands.
    auto tapResume = [&] {
      gb::GameObject* resume = game.world.Find("Match/Boards/PopUps/Window/Pause/Resume");
      ASSERT_NE(resume, nullptr);
      const std::optional<gb::UiElement> shown = game.ui.ElementOf(*resume);
      ASSERT_TRUE(shown.has_value()) << "Resume is on the board";
      gb::ScriptEvent tap;
      tap.t = game.world.time().unscaledTime;
      tap.kind = gb::ScriptEvent::Pointer;
      tap.v = game.ui.ScreenToReference(
          {shown->rect.x + shown->rect.w / 2, shown->rect.y + shown->rect.h / 2});
      touches.SetEvents({tap});
      frames(2);
    };
    const MatchInfo* match = nullptr;
    frames(300);  // into the fight
    ASSERT_FALSE(MatchInfo::eventIsOn);
    match = game.world.FindObjectOfType<MatchInfo>();
    pause();
    frames(60);
    ASSERT_EQ(game.world.time().timeScale, 0.0f) << "the first pause";
    tapResume();
    EXPECT_EQ(game.world.time().timeScale, 1.0f) << "Resume by touch";
    frames(30);
    ASSERT_TRUE(gb::FocusPause::Resuming(game.world)) << "the board is still closing";
    pause();
    frames(150);
    EXPECT_TRUE(match->gameIsPaused);
    EXPECT_EQ(game.world.time().timeScale, 0.0f) << "the second pause took";
    EXPECT_FALSE(focus.asked()) << "and is asked for no more";
    // Resumed again, the game fights on: the kept pause does not come back by itself.
    tapResume();
    frames(180);
    EXPECT_FALSE(match->gameIsPaused);
    EXPECT_EQ(game.world.time().timeScale, 1.0f);
  }
}

}  // namespace
