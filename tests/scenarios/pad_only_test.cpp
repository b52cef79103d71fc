// A player with a gamepad and nothing else: the d-pad moves the focus, A presses, B goes back
// and Start pauses, through the main menu into an area, a gate's power-up and offer boards and
// the pause board, with the controller's own SDL events.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "app/sdl_events.h"
#include "app/services.h"
#include "engine/input/devices.h"
#include "match/inter_match_events.h"
#include "match/match_info.h"
#include "platform/data_dir.h"
#include "platform/temp_folder.h"
#include "progress/game_values_guard.h"

namespace {

const std::string kWindow = "Match/Boards/PopUps/Window/";

class PadOnly : public ::testing::Test {
 protected:
  void SetUp() override {
    gb::SetDataDirectory(folder.path());
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    std::vector<gb::LoadError> errors;
    ASSERT_TRUE(content.LoadProject(errors));
    game = std::make_unique<gb::GameServices>(content, /*silent=*/true);
    devices =
        std::make_unique<gb::InputDevices>(game->input, game->ui, game->bindings, &game->capture);
    pad = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, SDL_CONTROLLER_BUTTON_MAX,
                                    0);
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    added.cdevice.which = pad;
    gb::HandleEvent(added, *devices);
    ASSERT_TRUE(game->world.LoadSceneNow("MainMenu", errors));
  }
  void TearDown() override {
    devices.reset();
    SDL_JoystickDetachVirtual(pad);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    game.reset();
    gb::SetDataDirectory({});
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
      game->world.Frame(1.0f / 60);
  }
  /// A press and release of one pad button, as SDL reports them, then a moment to read.
  void Pad(SDL_GameControllerButton button) {
    for (Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.cbutton.button = static_cast<Uint8>(button);
      gb::HandleEvent(e, *devices);
      Run(0.05f);
    }
    Run(0.2f);
  }
  std::string Focused() {
    game->focus.Refresh();
    return game->focus.focused() ? game->focus.focused()->gameObject().path() : "";
  }
  bool Shown(const std::string& path) {
    const gb::GameObject* o = game->world.Find(path);
    return o && o->activeInHierarchy();
  }

  gbtest::GameValuesGuard guard;
  gb::testing::TempFolder folder;
  gb::Content content{std::string(GB_TEST_DATA) + "/../../content"};
  std::unique_ptr<gb::GameServices> game;
  std::unique_ptr<gb::InputDevices> devices;
  int pad = -1;
};

TEST_F(PadOnly, GoesFromTheMenuIntoAnAreaThroughAGatesBoardsAndThePause) {
  Run(0.5f);
  EXPECT_EQ(Focused(), "Menu/Windows/Missions/Carousel/Go") << "the carousel's default";
  Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(Focused().rfind("Menu/Tabs/", 0), 0u) << Focused();
  Pad(SDL_CONTROLLER_BUTTON_DPAD_UP);
  Pad(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(Shown("Menu/Windows/Missions/Zone1Panel"));
  EXPECT_EQ(Focused(), "Menu/Windows/Missions/Zone1Panel/Area01") << "the area to play next";
  Pad(SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(Shown("Menu/Windows/Missions/Zone1Panel")) << "B went back, as BACK does";
  EXPECT_EQ(Focused(), "Menu/Windows/Missions/Carousel/Go");
  Pad(SDL_CONTROLLER_BUTTON_A);
  Pad(SDL_CONTROLLER_BUTTON_A);
  Run(1);
  ASSERT_EQ(game->world.sceneName(), "Z01A01");

  Run(11);  // the mission start, with the first area's goal board, hands the fight over
  ASSERT_FALSE(MatchInfo::eventIsOn);
  EXPECT_EQ(Focused(), "") << "the fight's own buttons take no focus";
  // A gate opens as the match state reports it: the power-up board is up 2.8 s later.
  MatchInfo::eventIsOn = true;
  game->world.FindObjectOfType<InterMatchEvents>()->GateComplete();
  Run(2.9f);
  ASSERT_TRUE(Shown(kWindow + "PowerUp"));
  EXPECT_TRUE(Focused().ends_with("/Attack")) << Focused() << ": the first card";
  Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  const std::string card = Focused();
  EXPECT_FALSE(card.ends_with("/Attack"));
  EXPECT_EQ(card.rfind(kWindow + "PowerUp/", 0), 0u) << card;
  Pad(SDL_CONTROLLER_BUTTON_A);
  Run(1.3f);
  ASSERT_TRUE(Shown(kWindow + "OfferMoonstones") || Shown(kWindow + "OfferAd"));
  const std::string offer = kWindow + (Shown(kWindow + "OfferAd") ? "OfferAd" : "OfferMoonstones");
  auto onNoThanks = [&] { return Focused().ends_with("/NoThanks"); };
  for (int i = 0; i < 4 && !onNoThanks(); ++i)
    Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  for (int i = 0; i < 4 && !onNoThanks(); ++i)
    Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  ASSERT_TRUE(onNoThanks()) << Focused();
  EXPECT_EQ(Focused().rfind(offer, 0), 0u);
  Pad(SDL_CONTROLLER_BUTTON_A);
  Run(2);
  ASSERT_FALSE(MatchInfo::eventIsOn) << "back to fighting";

  Pad(SDL_CONTROLLER_BUTTON_START);
  Run(1);
  ASSERT_TRUE(Shown(kWindow + "Pause"));
  EXPECT_TRUE(Focused().ends_with("/Resume")) << Focused();
  const gb::GameObject* hero = game->world.Find("Hero");
  ASSERT_NE(hero, nullptr);
  const float y = hero->transform().position().y;
  Pad(SDL_CONTROLLER_BUTTON_A);  // A is Jump too: the press is the button's alone
  Run(0.5f);
  EXPECT_EQ(game->world.time().timeScale, 1.0f);
  EXPECT_FALSE(Shown(kWindow + "Pause"));
  EXPECT_NEAR(hero->transform().position().y, y, 0.05f) << "the hero did not jump";
}

}  // namespace
