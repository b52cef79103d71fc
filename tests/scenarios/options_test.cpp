// The options screen as a player meets it: from the main menu's hero window and from the pause
// board, with changes that apply at once and are kept, and a pad lost mid-match.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <fstream>

#include "app/sdl_events.h"
#include "app/services.h"
#include "engine/fake_haptics.h"
#include "engine/input/devices.h"
#include "match/match_info.h"
#include "platform/data_dir.h"
#include "platform/temp_folder.h"
#include "scenarios/goal_board.h"

namespace {

// A game of its own, keeping its settings in a folder of its own.
class OptionsScenario : public ::testing::Test {
 protected:
  // The data directory is set before Load builds the services, so the settings they read and write
  // live in the temporary folder. The destructor puts the empty path back for whatever test runs
  // next in the process.
  OptionsScenario() { gb::SetDataDirectory(folder.path()); }
  ~OptionsScenario() override { gb::SetDataDirectory({}); }

  // Builds the world in dependency order: content first, then the services over it, then the
  // scene, and the input devices last because they are handed parts of the services. A failed
  // ASSERT here marks the test as failed but returns from Load alone, so the test body carries on.
  void Load(const std::string& scene) {
    std::vector<gb::LoadError> errors;
    ASSERT_TRUE(content.LoadProject(errors));
    game = std::make_unique<gb::GameServices>(content, /*silent=*/true);
    ASSERT_TRUE(game->world.LoadSceneNow(scene, errors));
    gbtest::SkipTheGoalBoard(game->world);
    ASSERT_TRUE(errors.empty()) << errors.front().ToString();
    devices =
        std::make_unique<gb::InputDevices>(game->input, game->ui, game->bindings, &game->capture);
  }
  // Steps the game by a fixed sixtieth of a second, whatever the real clock does: Frames(30) is
  // half a second of game time.
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      game->world.Frame(1.0f / 60);
  }
  // A missing path is recorded as a failure and still returned as null, and the helpers below
  // dereference it, so callers must name objects that exist.
  gb::GameObject* Find(const std::string& path) {
    gb::GameObject* o = game->world.Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  // False means the object exists but it or a parent is inactive, which is how a hidden page is
  // told from a misspelt path.
  bool Shown(const std::string& path) { return Find(path)->activeInHierarchy(); }
  // Calls the button component directly, without a pointer event or a hit test, then gives the
  // interface two frames to react.
  void Click(const std::string& path) {
    Find(path)->GetComponent<gb::UiButton>()->Click();
    Frames(2);
  }
  // Sends the press and the release through the same entry as real SDL events, with two frames
  // after each so that the game sees the key held before it is let go.
  void Key(SDL_Scancode key) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.keysym.scancode = key;
      gb::HandleEvent(e, *devices);
      Frames(2);
    }
  }

  gb::testing::TempFolder folder;
  gb::Content content{std::string(GB_TEST_DATA) + "/../../content"};
  // Declared before devices, so that it is destroyed after them: the devices are built from its
  // input, interface and bindings.
  std::unique_ptr<gb::GameServices> game;
  std::unique_ptr<gb::InputDevices> devices;
};

TEST_F(OptionsScenario, TheHeroWindowOpensThemAndAChangeSoundsAtOnceAndIsKept) {
  Load("MainMenu");
  Frames(30);
  Click("Menu/Tabs/HeroTab");
  Click("Menu/Windows/Hero/Options");
  ASSERT_TRUE(Shown("Options/Board/General"));
  Click("Options/Board/General/Music/Less");
  // One press of Less must show up both in the mixer's music bus, as 0.9, and in the label, as
  // 90%.
  EXPECT_FLOAT_EQ(game->audio->mixer().busVolume(gb::Bus::Music), 0.9f);
  EXPECT_EQ(Find("Options/Board/General/Music/Bar/Value")->GetComponent<gb::UiText>()->text, "90%");
  Click("Options/Board/General/Shake/Value");
  EXPECT_FALSE(game->render.shakeEnabled);
  Click("Options/Board/ControlsTab");
  EXPECT_TRUE(Shown("Options/Board/Controls"));
  EXPECT_FALSE(Shown("Options/Board/General"));
  Click("Options/Board/Back");
  EXPECT_FALSE(Shown("Options/Board"));
  EXPECT_TRUE(Shown("Menu/Windows/Hero")) << "Back returns where the screen came from";

  // A second Settings object reads the file back from the folder, so these checks prove what was
  // written to disk and not what the running game holds in memory.
  gb::Settings kept;
  kept.Load(gb::Settings::DefaultsPath(), folder / "settings.json");
  EXPECT_DOUBLE_EQ(kept.At("audio.musicVolume").get<double>(), 0.9);
  EXPECT_EQ(kept.At("display.screenShake"), false);
}

TEST_F(OptionsScenario, TheVibrationSwitchSilencesTheDeviceInUseAndTheOnesPutInAfter) {
  Load("MainMenu");
  Frames(5);
  // The raw pointer is kept for looking inside, while ownership goes to the game on the next line.
  // It is not touched again once the second device has been put in.
  auto* first = new gbtest::FakeHaptics;
  game->UseHaptics(std::unique_ptr<gb::Haptics>(first));
  Click("Menu/Tabs/HeroTab");
  Click("Menu/Windows/Hero/Options");
  const std::string value = "Options/Board/General/Vibration/Value";
  EXPECT_EQ(Find("Options/Board/General/Vibration/Caption")->GetComponent<gb::UiText>()->text,
            "Vibration");
  Click(value);
  EXPECT_FALSE(first->enabled);
  // A shaker added by the test gives it a source of buzzes to call at will, without a fight.
  gb::ScreenShake* shaker = Find("Options")->AddComponent<gb::ScreenShake>();
  shaker->ShakeScreen();
  EXPECT_TRUE(first->buzzes.empty());
  auto* second = new gbtest::FakeHaptics;
  game->UseHaptics(std::unique_ptr<gb::Haptics>(second));  // a browser's, put in after start
  shaker->ShakeScreen();
  EXPECT_TRUE(second->buzzes.empty()) << "the switch holds for a device put in later";
  Click(value);
  shaker->ShakeScreen();
  // Exactly one: the shake made while the switch was off is dropped, not saved up for when it is
  // turned on again.
  EXPECT_EQ(second->buzzes.size(), 1u);

  // The third click leaves the switch off, the clicks having gone off, on, off, so the file must
  // hold false.
  Click(value);
  gb::Settings kept;
  kept.Load(gb::Settings::DefaultsPath(), folder / "settings.json");
  EXPECT_EQ(kept.At("display.vibration"), false);
}

TEST_F(OptionsScenario, TheControlsPageAddsAndRemovesKeysThatTheGameObeysAndKeepsOnlyChanges) {
  Load("MainMenu");
  Frames(5);
  Click("Menu/Tabs/HeroTab");
  Click("Menu/Windows/Hero/Options");
  Click("Options/Board/ControlsTab");
  const std::string jump = "Options/Board/Controls/Jump/Key";
  auto caption = [&](const std::string& path) {
    return Find(path + "/Label")->GetComponent<gb::UiText>()->text;
  };
  // The click starts the capture, and the next key sent goes to this row instead of its usual
  // action.
  Click(jump);
  EXPECT_EQ(caption(jump), "Press a key");
  Key(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(caption(jump), "Space / W / Up");
  EXPECT_TRUE(Shown("Options/Board")) << "the Escape went to the remapping alone";
  Click(jump);
  Key(SDL_SCANCODE_J);  // Shot's key: it moves over
  EXPECT_EQ(caption(jump), "Space / W / Up / J");
  EXPECT_EQ(caption("Options/Board/Controls/Shot/Key"), "Z");
  Click(jump);
  Key(SDL_SCANCODE_W);  // one of its own: it goes
  EXPECT_EQ(caption(jump), "Space / Up / J");
  // Hands the devices the edited lists, so that the J sent below is looked up in them.
  devices->SetBindings(game->ReadBindings());  // as the window does on every change
  // Only the press is sent, and no release as Key would do, so that the button is still held when
  // it is read.
  SDL_Event down{};
  down.type = SDL_KEYDOWN;
  down.key.keysym.scancode = SDL_SCANCODE_J;
  gb::HandleEvent(down, *devices);
  EXPECT_TRUE(game->input.ButtonHeld("Jump"));
  EXPECT_FALSE(game->input.ButtonHeld("Shot"));

  // The file holds the two changed lists and nothing of the rest of the keyboard or the pad.
  const gb::Json kept = gb::Json::parse(std::ifstream(folder / "settings.json"));
  // Jump's list is traced from the steps above: Space, W, Up gains J at the end and then loses W,
  // leaving Space, Up, J. Shot is listed too, because losing J changed it.
  const gb::Json expected = {
      {"version", 1},
      {"input", {{"keyboard", {{"buttons", {{"Jump", {"Space", "Up", "J"}}, {"Shot", {"Z"}}}}}}}}};
  EXPECT_EQ(kept, expected) << kept.dump();
}

TEST_F(OptionsScenario, TheMenusConfirmAndBackHaveRowsOfTheirOwnReachedByFocus) {
  Load("MainMenu");
  Frames(5);
  Click("Menu/Tabs/HeroTab");
  Click("Menu/Windows/Hero/Options");
  Click("Options/Board/ControlsTab");
  const std::string rows = "Options/Board/Controls/";
  auto caption = [&](const std::string& row) {
    return Find(rows + row + "/Label")->GetComponent<gb::UiText>()->text;
  };
  EXPECT_EQ(caption("Submit/Key"), "Return / Num Enter / Space");
  EXPECT_EQ(caption("Submit/Pad"), "A");
  EXPECT_EQ(caption("Back/Key"), "Backspace");
  EXPECT_EQ(caption("Back/Pad"), "B");
  // The arrows reach the last row as every other, and Return presses it.
  auto focused = [&] {
    // Brings the focus up to date with what is on screen before it is read; no focus gives an
    // empty path.
    game->focus.Refresh();
    return game->focus.focused() ? game->focus.focused()->gameObject().path() : "";
  };
  // The limit of twelve presses makes a focus that gets stuck fail the assertion below instead of
  // looping for ever.
  for (int i = 0; i < 12 && focused() != rows + "Back/Key"; ++i)
    Key(SDL_SCANCODE_DOWN);
  ASSERT_EQ(focused(), rows + "Back/Key");
  Key(SDL_SCANCODE_RETURN);
  // The Return that pressed the row must not be taken as the new key, though its release arrives
  // after the capture has begun.
  EXPECT_EQ(caption("Back/Key"), "Press a key");
  Key(SDL_SCANCODE_F);
  EXPECT_EQ(caption("Back/Key"), "Backspace / F");
  // A pad button of the fight's joins the menus' Confirm and stays the fight's too.
  Click(rows + "Submit/Pad");
  for (Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_X;
    gb::HandleEvent(e, *devices);
    Frames(2);
  }
  EXPECT_EQ(caption("Submit/Pad"), "A / X");
  // Unlike J, which left Shot when Jump took it, X is shared, since one action belongs to the
  // menus and the other to the fight.
  EXPECT_EQ(caption("Shot/Pad"), "X");
  Click(rows + "Submit/Key");
  Key(SDL_SCANCODE_KP_ENTER);  // one of its own: it goes
  EXPECT_EQ(caption("Submit/Key"), "Return / Space");
  EXPECT_EQ(caption("Jump/Key"), "Space / W / Up") << "Space is the fight's Jump as well";

  const gb::Json kept = gb::Json::parse(std::ifstream(folder / "settings.json"));
  // Pad buttons are stored in lower case, though the captions show A / X. Back's pad list and
  // Jump's keys were not changed, so they are absent.
  const gb::Json expected = {
      {"version", 1},
      {"input",
       {{"keyboard",
         {{"buttons", {{"Back", {"Backspace", "F"}}, {"Submit", {"Return", "Space"}}}}}},
        {"gamepad", {{"buttons", {{"Submit", {"a", "x"}}}}}}}}};
  EXPECT_EQ(kept, expected) << kept.dump();
}

TEST_F(OptionsScenario, ThePadLostMidMatchPausesAndThePauseBoardOpensTheOptionsAndGetsThemBack) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  Load("Z01A01");
  // A virtual controller with six axes, the full set of buttons and no hats, so the test needs no
  // hardware.
  const int pad =
      SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, SDL_CONTROLLER_BUTTON_MAX, 0);
  // SDL names a controller by device index when it is added but by instance id when it is removed,
  // so the id is read here, while the pad is still attached.
  const int padId = SDL_JoystickGetDeviceInstanceID(pad);
  SDL_Event added{};
  added.type = SDL_CONTROLLERDEVICEADDED;
  added.cdevice.which = pad;
  gb::HandleEvent(added, *devices);
  Frames(150);
  const std::string help = "Match/Boards/MessageBoard/Band/Help";
  ASSERT_TRUE(Shown(help)) << "the start board of the first area shows the controls";
  EXPECT_NE(Find(help)->GetComponent<gb::UiText>()->text.find("Jump A"), std::string::npos)
      << "of the pad, the device in use";
  Frames(150);  // the mission start hands the fight over after about 4.3 s
  ASSERT_FALSE(MatchInfo::eventIsOn);
  const std::string pauseBoard = "Match/Boards/PopUps/Window/Pause";
  EXPECT_FALSE(Shown(pauseBoard));
  SDL_JoystickDetachVirtual(pad);
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = padId;
  gb::HandleEvent(removed, *devices);
  Frames(60);
  EXPECT_TRUE(Shown(pauseBoard));
  EXPECT_EQ(game->world.time().timeScale, 0.0f);
  // Its own flag, not the band's: the band is shut now and opens again for every later board.
  EXPECT_FALSE(Find(help)->activeSelf()) << "the help is the start board's alone";

  // The world still takes frames at a time scale of zero, so the boards answer clicks during the
  // pause.
  Click(pauseBoard + "/Options");
  EXPECT_TRUE(Shown("Match/Options/Board"));
  EXPECT_FALSE(Shown(pauseBoard)) << "hidden under the screen, its Escape waits";
  Click("Match/Options/Board/General/LeftHanded/Value");
  const gb::UiRect* stick = Find("MatchCanvas/Joystick")->GetComponent<gb::UiRect>();
  EXPECT_FLOAT_EQ(stick->anchorMin.x, 1.0f) << "the joystick moves to the right";
  // With the anchor on the right edge, a negative x is what brings the joystick back inside the
  // screen.
  EXPECT_LT(Find("MatchCanvas/Joystick")->transform().localPosition().x, 0.0f);
  // Read before the change, because the opacity setting multiplies the image's own alpha: one step
  // down gives 0.9 of this value.
  const float alpha = Find("MatchCanvas/Shot")->GetComponent<gb::UiImage>()->color.a;
  Click("Match/Options/Board/General/ControlsSize/More");
  Click("Match/Options/Board/General/ControlsOpacity/Less");
  EXPECT_FLOAT_EQ(Find("MatchCanvas/Shot")->transform().localScale().x, 1.1f);
  EXPECT_FLOAT_EQ(Find("MatchCanvas/Shot")->GetComponent<gb::UiImage>()->color.a, alpha * 0.9f);
  // One Escape closes the options and must not also reach the pause board, which would resume the
  // match.
  Key(SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(Shown("Match/Options/Board"));
  EXPECT_TRUE(Shown(pauseBoard));
  EXPECT_EQ(game->world.time().timeScale, 0.0f) << "the match stays paused";
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
