/*
 * Checks the path from settings files to virtual controls. The fixture merges a player's JSON text
 * over the shipped defaults and reads the "input" section into bindings, which the tests inspect
 * directly or hand to a keyboard source that drives a VirtualInput. Faults surface in two places:
 * those found while settings load go to the log, those found while bindings are read go to an
 * error list. The gamepad test builds its bindings by hand and needs no files.
 */
#include <SDL2/SDL_keyboard.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/input.h"
#include "engine/input/devices.h"
#include "engine/log.h"
#include "platform/settings.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own folder and settings. Load fills bindingErrors as well as returning the
// bindings, so a test that expects a clean load looks there first.
class KeyBindings : public ::testing::Test {
 protected:
  void SetUp() override {
    // The running test's name is part of the path, so two tests of this fixture never write to the
    // same settings.json.
    dir = fs::temp_directory_path() /
          ("gb_bindings_" +
           std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path Write(const std::string& name, const std::string& text) {
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the path is returned. Writing the same name again replaces the old text.
    std::ofstream(dir / name) << text;
    return dir / name;
  }
  // Bindings from the shipped defaults and a player's file (none when `player` is empty).
  gb::InputBindings Load(const std::string& player) {
    // Nothing writes none.json, so an empty `player` stands for a player who has no settings file.
    settings.Load(gb::Settings::DefaultsPath(),
                  player.empty() ? dir / "none.json" : Write("settings.json", player));
    std::vector<gb::LoadError> errors;
    auto b = gb::ReadInputBindings(settings.Section("input"), settings.FileOf("input"), errors);
    // Errors add up across calls; a test that loads more than once clears the list in between.
    for (const auto& e : errors)
      bindingErrors.push_back(e.ToString());
    return b;
  }

  fs::path dir;
  gb::Settings settings;
  std::vector<std::string> bindingErrors;
};

TEST_F(KeyBindings, TheDefaultKeysWorkTheVirtualControls) {
  gb::VirtualInput input;
  gb::KeyboardSource keyboard(input, Load("").keyboard);
  ASSERT_TRUE(bindingErrors.empty()) << bindingErrors.front();
  struct Case {
    SDL_Scancode key;
    const char* button;
  };
  const Case cases[] = {{SDL_SCANCODE_J, "Shot"},     {SDL_SCANCODE_Z, "Shot"},
                        {SDL_SCANCODE_K, "Deploy"},   {SDL_SCANCODE_X, "Deploy"},
                        {SDL_SCANCODE_L, "Gadget"},   {SDL_SCANCODE_C, "Gadget"},
                        {SDL_SCANCODE_SPACE, "Jump"}, {SDL_SCANCODE_W, "Jump"},
                        {SDL_SCANCODE_UP, "Jump"},    {SDL_SCANCODE_ESCAPE, "Pause"}};
  // Each key is released before the next goes down, so the second key of a control, such as Z
  // after J for Shot, is proved to work alone.
  for (const Case& c : cases) {
    keyboard.KeyDown(c.key);
    EXPECT_TRUE(input.ButtonHeld(c.button)) << SDL_GetScancodeName(c.key);
    keyboard.KeyUp(c.key);
    EXPECT_FALSE(input.ButtonHeld(c.button)) << SDL_GetScancodeName(c.key);
  }
  keyboard.KeyDown(SDL_SCANCODE_A);
  EXPECT_EQ(input.joystick(), (gb::Vec2{-1, 0}));
  // A is still held here, so -1 and +1 add up to 0. Releasing A then leaves Right's +1, which
  // shows that each key is tracked separately.
  keyboard.KeyDown(SDL_SCANCODE_RIGHT);
  EXPECT_EQ(input.joystick(), (gb::Vec2{0, 0})) << "left and right together cancel";
  keyboard.KeyUp(SDL_SCANCODE_A);
  EXPECT_EQ(input.joystick(), (gb::Vec2{1, 0}));
}

TEST_F(KeyBindings, ThePlayersFileOverridesOneBindingAndKeepsTheRest) {
  gb::VirtualInput input;
  // A list in the player's file replaces the default list instead of adding to it: Jump answers to
  // L alone, and Space no longer works.
  gb::KeyboardSource keyboard(
      input,
      Load(R"({"version": 1, "input": {"keyboard": {"buttons": {"Jump": ["L"]}}}})").keyboard);
  ASSERT_TRUE(bindingErrors.empty()) << bindingErrors.front();
  keyboard.KeyDown(SDL_SCANCODE_SPACE);
  EXPECT_FALSE(input.ButtonHeld("Jump"));
  keyboard.KeyDown(SDL_SCANCODE_L);
  EXPECT_TRUE(input.ButtonHeld("Jump"));
  keyboard.KeyDown(SDL_SCANCODE_J);
  EXPECT_TRUE(input.ButtonHeld("Shot")) << "the defaults of other buttons stay";
}

TEST_F(KeyBindings, ABrokenPlayersFileIsNamedAndTheDefaultsStay) {
  struct Case {
    const char* file;
    const char* error;
  };
  const Case cases[] = {
      {R"({"version": 1, "input": )", "is not a JSON object"},
      {R"({"input": {}})", "version"},
      {R"({"version": 1, "input": {"gamepad": {"deadZone": "big"}}})",
       "input.gamepad.deadZone: expected a number, got a text"},
  };
  for (const Case& c : cases) {
    // Every case starts from new settings, an empty error list and its own log capture, so nothing
    // left by the case before can satisfy the checks.
    settings = gb::Settings();
    bindingErrors.clear();
    gb::LogCapture log;
    const gb::InputBindings b = Load(c.file);
    EXPECT_TRUE(log.Contains((dir / "settings.json").string())) << c.file;
    EXPECT_TRUE(log.Contains(c.error)) << c.file;
    // The default dead zone and the seven default keyboard buttons show that a bad file, or one
    // value of the wrong type, costs the player no default.
    EXPECT_FLOAT_EQ(b.gamepad.deadZone, 0.25f) << c.file;
    EXPECT_EQ(b.keyboard.buttons.size(), 7u) << c.file;
  }
}

TEST_F(KeyBindings, AnUnknownKeyNameIsAnErrorInThePlayersFile) {
  const gb::InputBindings b =
      Load(R"({"version": 1, "input": {"keyboard": {"buttons": {"Jump": ["Spcae", "L"]}}}})");
  // Only the bad name is dropped. The error gives its index in the list, [0], and L, the second
  // entry, still works Jump.
  ASSERT_EQ(bindingErrors.size(), 1u);
  EXPECT_EQ(bindingErrors[0], (dir / "settings.json").string() +
                                  ": input.keyboard.buttons.Jump[0]: unknown key name 'Spcae'");
  for (const auto& button : b.keyboard.buttons) {
    if (button.name == "Jump") {
      EXPECT_EQ(button.keys, (std::vector<SDL_Scancode>{SDL_SCANCODE_L}));
    }
  }
}

TEST_F(KeyBindings, ABindingOfAControlTheGameLacksIsAnErrorAndLeftOut) {
  // In the player's file it is a setting the defaults lack.
  gb::LogCapture log;
  const gb::InputBindings b =
      Load(R"({"version": 1, "input": {"keyboard": {"buttons": {"Jumpp": ["L"]}}}})");
  EXPECT_TRUE(log.Contains((dir / "settings.json").string() +
                           ": input.keyboard.buttons.Jumpp: unknown setting"));
  // Every control but "Away", which only the window's focus presses, keeps its default keys.
  EXPECT_EQ(b.keyboard.buttons.size(), gb::buttons::kAll.size() - 1);

  // In the defaults (what --check-content reads) the bindings name it.
  std::vector<gb::LoadError> errors;
  // Parsing the JSON here goes round the settings merge, which would have reported Jumpp itself,
  // so the check of control names in ReadInputBindings is reached. "defaults.json" serves as the
  // name in the messages.
  const gb::InputBindings own = gb::ReadInputBindings(
      nlohmann::json::parse(
          R"({"keyboard": {"buttons": {"Jumpp": ["L"], "Jump": ["Space"]}}, "gamepad": {"buttons": {"Fire": ["y"]}}})"),
      "defaults.json", errors);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].ToString(),
            "defaults.json: input.keyboard.buttons.Jumpp: unknown control 'Jumpp' (the controls "
            "are Shot, Deploy, Jump, Pause, Gadget, Away, Submit, Back)");
  EXPECT_EQ(errors[1].ToString(),
            "defaults.json: input.gamepad.buttons.Fire: unknown control 'Fire' (the controls are "
            "Shot, Deploy, Jump, Pause, Gadget, Away, Submit, Back)");
  // A rejected control leaves no empty entry behind: Jump is the one keyboard button left, and the
  // gamepad list, which held Fire alone, is empty.
  ASSERT_EQ(own.keyboard.buttons.size(), 1u);
  EXPECT_EQ(own.keyboard.buttons[0].name, "Jump");
  EXPECT_TRUE(own.gamepad.buttons.empty());
}

TEST(Gamepad, TheStickHasADeadZoneAndTheDpadMovesToo) {
  gb::VirtualInput input;
  gb::GamepadBindings bindings;
  bindings.deadZone = 0.25f;
  bindings.buttons = {{"Jump", {SDL_CONTROLLER_BUTTON_A}}, {"Shot", {SDL_CONTROLLER_BUTTON_X}}};
  gb::GamepadSource pad(input, bindings);
  struct Case {
    int x, y;  // raw SDL axis values, y downward
    float wantX, wantY;
  };
  // Past the dead zone the value is rescaled to start from 0: 16384 / 32767 is about 0.5, and (0.5
  // - 0.25) / (1 - 0.25) = 0.3333. The sign of y flips, since up is positive for the joystick.
  const Case cases[] = {
      {0, 0, 0, 0},           {8000, 0, 0, 0},  // 0.24: inside the dead zone
      {32767, 0, 1, 0},                         // full right
      {-32767, 0, -1, 0},                       // full left
      {0, -32767, 0, 1},                        // pushed up
      {16384, 0, 0.3333f, 0},                   // half-way: a third of the way past the dead zone
  };
  for (const Case& c : cases) {
    // Both axes are sent in every case, so no value from the case before remains.
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, c.x);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, c.y);
    EXPECT_NEAR(input.joystick().x, c.wantX, 1e-3f) << c.x << "," << c.y;
    EXPECT_NEAR(input.joystick().y, c.wantY, 1e-3f) << c.x << "," << c.y;
  }
  // The last case left the stick half-way right; centring it makes the D-pad the only source of
  // movement.
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  pad.ButtonDown(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_EQ(input.joystick(), (gb::Vec2{-1, 0}));
  pad.ButtonUp(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  pad.ButtonDown(SDL_CONTROLLER_BUTTON_A);
  EXPECT_TRUE(input.ButtonHeld("Jump"));
  // A is still down, with no ButtonUp sent, so it is ReleaseAll that lets go of Jump.
  pad.ReleaseAll();
  EXPECT_FALSE(input.ButtonHeld("Jump"));
}

}  // namespace
