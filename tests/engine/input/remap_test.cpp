// Remapping a control: a key pressed for it is added, or removed when it has it; a key another
// control of the same set holds moves over, one of the menus' set stays; and the capture that
// waits for the key gives way to Escape.
#include <gtest/gtest.h>

#include "engine/input/binding_capture.h"
#include "engine/input/bindings.h"

namespace {

// The lists overlap before any remap: Space serves both Jump and Submit, which belong to different
// sets, and W serves both moveUp and Jump. The expected lists in the table are worked out from
// these, so a key changed here has to be changed there too.
gb::KeyboardBindings Keys() {
  gb::KeyboardBindings b;
  b.moveLeft = {SDL_SCANCODE_A};
  b.moveRight = {SDL_SCANCODE_D};
  b.moveUp = {SDL_SCANCODE_W};
  b.buttons = {{"Jump", {SDL_SCANCODE_SPACE, SDL_SCANCODE_W}},
               {"Shot", {SDL_SCANCODE_J}},
               {"Submit", {SDL_SCANCODE_RETURN, SDL_SCANCODE_SPACE}}};
  return b;
}

// One row of the table: key is pressed for control, then result and the four lists must match. The
// lists go beyond the control being remapped, so a key wrongly lost or kept elsewhere fails the
// row as well. Order inside a list counts, because a new key goes last.
struct RemapCase {
  const char* what;
  const char* control;
  SDL_Scancode key;
  gb::Remapped result;
  std::vector<SDL_Scancode> jump, shot, left, submit;  // the lists after the remap
};
// GoogleTest finds this through argument-dependent lookup, so it must stay in the same namespace
// as RemapCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const RemapCase& c, std::ostream* os) {
  *os << c.what;
}

class Remap : public ::testing::TestWithParam<RemapCase> {};

// Toggles one key on a fresh set from Keys(), so no row sees what another changed.
TEST_P(Remap, AddsANewKeyRemovesItsOwnAndTakesOneInUseFromItsSetOnly) {
  const RemapCase& c = GetParam();
  gb::KeyboardBindings b = Keys();
  EXPECT_EQ(gb::ToggleKey(b, c.control, c.key), c.result);
  EXPECT_EQ(*gb::KeysOf(b, "Jump"), c.jump);
  EXPECT_EQ(*gb::KeysOf(b, "Shot"), c.shot);
  EXPECT_EQ(*gb::KeysOf(b, "moveLeft"), c.left);
  EXPECT_EQ(*gb::KeysOf(b, "Submit"), c.submit);
}

using gb::Remapped;
constexpr SDL_Scancode kSpace = SDL_SCANCODE_SPACE, kW = SDL_SCANCODE_W, kJ = SDL_SCANCODE_J,
                       kA = SDL_SCANCODE_A, kEnter = SDL_SCANCODE_RETURN;
// The what of a row becomes part of its test's name, so it must be unique and hold only letters,
// digits and underscores. Space pressed for Shot leaves Jump with {W} and gives Shot {J, Space},
// while Submit keeps its Space because the menus are a set apart. J pressed for moveLeft leaves
// Shot with no key at all, which is allowed.
INSTANTIATE_TEST_SUITE_P(
    Input, Remap,
    ::testing::Values(RemapCase{"a_free_key_is_added_last",
                                "Shot",
                                SDL_SCANCODE_K,
                                Remapped::Added,
                                {kSpace, kW},
                                {kJ, SDL_SCANCODE_K},
                                {kA},
                                {kEnter, kSpace}},
                      RemapCase{"a_key_of_its_own_is_removed",
                                "Jump",
                                kW,
                                Remapped::Removed,
                                {kSpace},
                                {kJ},
                                {kA},
                                {kEnter, kSpace}},
                      RemapCase{"the_last_key_can_go_too",
                                "moveLeft",
                                kA,
                                Remapped::Removed,
                                {kSpace, kW},
                                {kJ},
                                {},
                                {kEnter, kSpace}},
                      RemapCase{"a_key_of_the_fight_moves_over_and_the_menus_keep_it",
                                "Shot",
                                kSpace,
                                Remapped::Added,
                                {kW},
                                {kJ, kSpace},
                                {kA},
                                {kEnter, kSpace}},
                      RemapCase{"a_key_of_the_menus_moves_among_them_alone",
                                "Submit",
                                kJ,
                                Remapped::Added,
                                {kSpace, kW},
                                {kJ},
                                {kA},
                                {kEnter, kSpace, kJ}},
                      RemapCase{"a_direction_takes_a_key_like_a_button",
                                "moveLeft",
                                kJ,
                                Remapped::Added,
                                {kSpace, kW},
                                {},
                                {kA, kJ},
                                {kEnter, kSpace}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Remap, AFullControlMakesRoomWithItsFirstKeyAndPadsFollowTheSameRule) {
  gb::KeyboardBindings keys = Keys();
  // Shot starts with J, so 1, 2 and 3 fill it to {J, 1, 2, 3}. The 4 finds four keys there and
  // pushes out the oldest, J, which leaves {1, 2, 3, 4}.
  for (SDL_Scancode k : {SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3, SDL_SCANCODE_4})
    gb::ToggleKey(keys, "Shot", k);
  EXPECT_EQ(*gb::KeysOf(keys, "Shot"),
            (std::vector{SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3, SDL_SCANCODE_4}));
  // No control has this name, so nothing is bound and the answer is None.
  EXPECT_EQ(gb::ToggleKey(keys, "Dance", SDL_SCANCODE_J), Remapped::None);

  // Only the button lists are replaced. The directions keep the defaults of GamepadBindings, and
  // the moveUp check further down counts on the D-pad entry among them.
  gb::GamepadBindings pads;
  pads.buttons = {{"Jump", {SDL_CONTROLLER_BUTTON_A}},
                  {"Shot", {SDL_CONTROLLER_BUTTON_X}},
                  {"Submit", {SDL_CONTROLLER_BUTTON_A}}};
  // X leaves Shot for Jump, as both are in one set. Shot then has an empty list, not a missing
  // one: PadsOf still finds it.
  EXPECT_EQ(gb::TogglePad(pads, "Jump", SDL_CONTROLLER_BUTTON_X), Remapped::Added);
  EXPECT_EQ(*gb::PadsOf(pads, "Jump"),
            (std::vector{SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_X}));
  EXPECT_TRUE(gb::PadsOf(pads, "Shot")->empty());
  // A serves Submit too, yet taking it off Jump changes Jump's list alone.
  EXPECT_EQ(gb::TogglePad(pads, "Jump", SDL_CONTROLLER_BUTTON_A), Remapped::Removed);
  EXPECT_EQ(*gb::PadsOf(pads, "Submit"), std::vector{SDL_CONTROLLER_BUTTON_A});
  EXPECT_EQ(gb::TogglePad(pads, "moveUp", SDL_CONTROLLER_BUTTON_LEFTSHOULDER), Remapped::Added);
  EXPECT_EQ(*gb::PadsOf(pads, "moveUp"),
            (std::vector{SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_LEFTSHOULDER}));
  // The flag picks the gamepad over the keyboard. Named buttons sit under "buttons", while a
  // direction hangs straight below its device.
  EXPECT_EQ(gb::BindingPath(false, "Shot"), "input.keyboard.buttons.Shot");
  EXPECT_EQ(gb::BindingPath(true, "moveDown"), "input.gamepad.moveDown");
}

// Key and Pad return true when the capture swallows the press. The listener hears once how each
// wait ended: the code that was taken, or nullopt when it was cancelled.
TEST(BindingCapture, TakesTheNextPressOfItsDeviceAndEscapeCancelsIt) {
  gb::BindingCapture capture;
  std::vector<std::optional<int>> heard;
  auto listen = [&](std::optional<int> code) { heard.push_back(code); };
  EXPECT_FALSE(capture.Key(SDL_SCANCODE_J)) << "no wait: the game gets the key";

  capture.Start(gb::BindingCapture::Device::Keyboard, listen);
  EXPECT_TRUE(capture.Pad(SDL_CONTROLLER_BUTTON_A)) << "swallowed, not taken";
  EXPECT_TRUE(capture.Key(SDL_SCANCODE_K));
  EXPECT_FALSE(capture.waiting());

  capture.Start(gb::BindingCapture::Device::Gamepad, listen);
  EXPECT_TRUE(capture.Key(SDL_SCANCODE_K)) << "a key while a pad button is awaited";
  // Escape is a key, yet it ends a wait for a pad button, so that wait can be left without
  // touching the pad.
  EXPECT_TRUE(capture.Key(SDL_SCANCODE_ESCAPE));
  EXPECT_FALSE(capture.waiting());

  capture.Start(gb::BindingCapture::Device::Gamepad, listen);
  capture.Start(gb::BindingCapture::Device::Gamepad, listen);  // the first is cancelled
  EXPECT_TRUE(capture.Pad(SDL_CONTROLLER_BUTTON_Y));
  // Four starts give four answers in order: K taken, Escape, the third wait cancelled by the
  // fourth start, then Y. Presses that were only swallowed leave no entry.
  EXPECT_EQ(heard, (std::vector<std::optional<int>>{SDL_SCANCODE_K, std::nullopt, std::nullopt,
                                                    SDL_CONTROLLER_BUTTON_Y}));
}

}  // namespace
