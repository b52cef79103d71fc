// A phone's back button: the pause board in a match, the back button of an open menu window.
#include <gtest/gtest.h>

#include "app/back_key.h"
#include "app/services.h"
#include "engine/input/virtual_input.h"
#include "match/match_info.h"
#include "menus/menu_fixture.h"
#include "scenarios/goal_board.h"

namespace {

SDL_Event Key(SDL_Scancode key, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = key;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// A new run's values and a fresh data folder for a match, with the old ones back afterwards.
struct MatchSetting {
  MatchSetting() { gb::SetDataDirectory(data.path()); }
  ~MatchSetting() { gb::SetDataDirectory({}); }
  gbtest::GameValuesGuard values;
  gb::testing::TempFolder data;
};

TEST(BackKey, TakesOnlyTheBackButtonsEventsAndPressesPauseOncePerPress) {
  gb::World world;
  gb::VirtualInput input(world);
  gb::BackKey back(input);
  EXPECT_FALSE(back.Handle(Key(SDL_SCANCODE_ESCAPE, true))) << "Escape is the bindings' key";
  EXPECT_FALSE(input.ButtonHeld("Pause"));
  EXPECT_TRUE(back.Handle(Key(SDL_SCANCODE_AC_BACK, true)));
  EXPECT_TRUE(input.ButtonHeld("Pause"));
  EXPECT_TRUE(back.Handle(Key(SDL_SCANCODE_AC_BACK, false, true)));
  EXPECT_TRUE(input.ButtonHeld("Pause")) << "a repeat is no release";
  EXPECT_TRUE(back.Handle(Key(SDL_SCANCODE_AC_BACK, false)));
  EXPECT_FALSE(input.ButtonHeld("Pause"));
}

TEST(BackKey, InZ01A01ItOpensThePauseBoardAndASecondPressResumes) {
  // Declared first, so it outlasts the world, whose end may write a save.
  const MatchSetting setting;
  gb::Content content(gbtest::kShippedContent);
  std::vector<gb::LoadError> errors;
  ASSERT_TRUE(content.LoadProject(errors));
  gb::GameServices game(content, /*silent=*/true);
  ASSERT_TRUE(game.world.LoadSceneNow("Z01A01", errors));
  gbtest::SkipTheGoalBoard(game.world);
  gb::BackKey back(game.input);
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i)
      game.world.Frame(1.0f / 60);
  };
  auto tap = [&] {
    back.Handle(Key(SDL_SCANCODE_AC_BACK, true));
    frames(1);
    back.Handle(Key(SDL_SCANCODE_AC_BACK, false));
    frames(30);
  };
  frames(300);  // the mission start hands the fight over after about 4.3 s
  ASSERT_FALSE(MatchInfo::eventIsOn);
  const MatchInfo* match = game.world.FindObjectOfType<MatchInfo>();
  tap();
  EXPECT_TRUE(match->gameIsPaused);
  EXPECT_EQ(game.world.time().timeScale, 0.0f);
  tap();
  EXPECT_EQ(game.world.time().timeScale, 1.0f);
  frames(150);  // the board's closing
  EXPECT_FALSE(match->gameIsPaused);
}

class BackKeyInTheMenu : public gbtest::MenuTest {};

TEST_F(BackKeyInTheMenu, ClosesTheOpenAreaPanel) {
  gb::VirtualInput input(*world);
  gb::BackKey back(input);
  OpenMenu();
  Click("Menu/Windows/Missions/Carousel/Go");
  Run(0.5f);
  ASSERT_TRUE(Object("Menu/Windows/Missions/Back").activeSelf());
  back.Handle(Key(SDL_SCANCODE_AC_BACK, true));
  Run(1.0f / 60);
  back.Handle(Key(SDL_SCANCODE_AC_BACK, false));
  Run(0.5f);
  EXPECT_FALSE(Object("Menu/Windows/Missions/Back").activeSelf());
  EXPECT_FALSE(Object("Menu/Windows/Missions/Zone1Panel").activeSelf());
}

}  // namespace
