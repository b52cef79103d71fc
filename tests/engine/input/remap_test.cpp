// Remapping a control: the new key comes first, a key in use is swapped rather than doubled,
// and the capture that waits for the key gives way to Escape.
#include <gtest/gtest.h>

#include "engine/input/binding_capture.h"
#include "engine/input/bindings.h"

namespace {

// Jump holds two keys on purpose, so a swap can show whether it respects the position a key had in
// its list. Shot and moveLeft hold one each.
gb::KeyboardBindings Keys() {
  gb::KeyboardBindings b;
  b.moveLeft = {SDL_SCANCODE_A};
  b.moveRight = {SDL_SCANCODE_D};
  b.buttons = {{"Jump", {SDL_SCANCODE_SPACE, SDL_SCANCODE_W}}, {"Shot", {SDL_SCANCODE_J}}};
  return b;
}

// One row of the table. All three lists are given for every case, because a swap also changes the
// list of a control that was not asked for.
struct RemapCase {
  const char* what;
  const char* control;
  SDL_Scancode key;
  std::vector<SDL_Scancode> jump, shot, left;  // the lists after the remap
};
// GoogleTest finds this by argument-dependent lookup, so it has to sit in the namespace of
// RemapCase. Failures then show the case name instead of raw bytes.
void PrintTo(const RemapCase& c, std::ostream* os) {
  *os << c.what;
}

class Remap : public ::testing::TestWithParam<RemapCase> {};

// Each case starts from a new Keys(), so no row sees the remap of another. The rebind is an ASSERT
// because the lists mean nothing if it was refused.
TEST_P(Remap, PutsTheKeyFirstAndSwapsAKeyInUse) {
  const RemapCase& c = GetParam();
  gb::KeyboardBindings b = Keys();
  ASSERT_TRUE(gb::RebindKey(b, c.control, c.key));
  EXPECT_EQ(*gb::KeysOf(b, "Jump"), c.jump);
  EXPECT_EQ(*gb::KeysOf(b, "Shot"), c.shot);
  EXPECT_EQ(*gb::KeysOf(b, "moveLeft"), c.left);
}

// Shot taking Space gives its old first key J to Jump, at the index Space had: {Space, W} becomes
// {J, W}. When moveLeft takes W, the A it gives up lands at index 1: {Space, A}. Jump asking for
// W, its own second key, only reorders the list to {W, Space}, with no key lost or doubled.
INSTANTIATE_TEST_SUITE_P(Input, Remap,
                         ::testing::Values(RemapCase{"a_free_key_replaces_the_first",
                                                     "Shot",
                                                     SDL_SCANCODE_K,
                                                     {SDL_SCANCODE_SPACE, SDL_SCANCODE_W},
                                                     {SDL_SCANCODE_K},
                                                     {SDL_SCANCODE_A}},
                                           RemapCase{"a_key_in_use_is_swapped",
                                                     "Shot",
                                                     SDL_SCANCODE_SPACE,
                                                     {SDL_SCANCODE_J, SDL_SCANCODE_W},
                                                     {SDL_SCANCODE_SPACE},
                                                     {SDL_SCANCODE_A}},
                                           RemapCase{"a_second_key_in_use_is_swapped_in_its_place",
                                                     "moveLeft",
                                                     SDL_SCANCODE_W,
                                                     {SDL_SCANCODE_SPACE, SDL_SCANCODE_A},
                                                     {SDL_SCANCODE_J},
                                                     {SDL_SCANCODE_W}},
                                           RemapCase{"a_key_of_its_own_moves_to_the_front",
                                                     "Jump",
                                                     SDL_SCANCODE_W,
                                                     {SDL_SCANCODE_W, SDL_SCANCODE_SPACE},
                                                     {SDL_SCANCODE_J},
                                                     {SDL_SCANCODE_A}}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(Remap, AControlWithoutAListChangesNothingAndPadsFollowTheSameRule) {
  gb::KeyboardBindings keys = Keys();
  // J belongs to Shot, so a rebind that took the key away before looking up the control would show
  // up in the next check.
  EXPECT_FALSE(gb::RebindKey(keys, "Dance", SDL_SCANCODE_J));
  EXPECT_EQ(*gb::KeysOf(keys, "Shot"), std::vector{SDL_SCANCODE_J});
  gb::GamepadBindings pads;
  pads.buttons = {{"Jump", {SDL_CONTROLLER_BUTTON_A}}, {"Shot", {SDL_CONTROLLER_BUTTON_X}}};
  // Jump has A and Shot has X, so giving X to Jump must hand A to Shot.
  ASSERT_TRUE(gb::RebindPad(pads, "Jump", SDL_CONTROLLER_BUTTON_X));
  EXPECT_EQ(*gb::PadsOf(pads, "Jump"), std::vector{SDL_CONTROLLER_BUTTON_X});
  EXPECT_EQ(*gb::PadsOf(pads, "Shot"), std::vector{SDL_CONTROLLER_BUTTON_A});
  // moveLeft is not an entry of the buttons map and this test never filled it, yet the rebind
  // accepts it and leaves exactly one button there.
  ASSERT_TRUE(gb::RebindPad(pads, "moveLeft", SDL_CONTROLLER_BUTTON_LEFTSHOULDER));
  EXPECT_EQ(*gb::PadsOf(pads, "moveLeft"), std::vector{SDL_CONTROLLER_BUTTON_LEFTSHOULDER});
  // Buttons sit one level deeper, under "buttons", while the movement controls hang directly under
  // the device. The flag picks gamepad over keyboard.
  EXPECT_EQ(gb::BindingPath(false, "Shot"), "input.keyboard.buttons.Shot");
  EXPECT_EQ(gb::BindingPath(true, "moveLeft"), "input.gamepad.moveLeft");
}

// The return value of Key and Pad says whether the capture consumed the press. What it captured
// reaches the listener instead, as a code, or as nullopt when the wait ended without one.
TEST(BindingCapture, TakesTheNextPressOfItsDeviceAndEscapeCancelsIt) {
  gb::BindingCapture capture;
  std::vector<std::optional<int>> heard;
  auto listen = [&](std::optional<int> code) { heard.push_back(code); };
  EXPECT_FALSE(capture.Key(SDL_SCANCODE_J)) << "no wait: the game gets the key";

  // A press on the other device is consumed without ending the wait, so the K after it is still
  // the one reported. Afterwards the capture is idle again.
  capture.Start(gb::BindingCapture::Device::Keyboard, listen);
  EXPECT_TRUE(capture.Pad(SDL_CONTROLLER_BUTTON_A)) << "swallowed, not taken";
  EXPECT_TRUE(capture.Key(SDL_SCANCODE_K));
  EXPECT_FALSE(capture.waiting());

  // Escape comes from the keyboard but must also end a wait for the gamepad, otherwise a player
  // without a pad could not leave it. K before it is consumed and reports nothing.
  capture.Start(gb::BindingCapture::Device::Gamepad, listen);
  EXPECT_TRUE(capture.Key(SDL_SCANCODE_K)) << "a key while a pad button is awaited";
  EXPECT_TRUE(capture.Key(SDL_SCANCODE_ESCAPE));
  EXPECT_FALSE(capture.waiting());

  capture.Start(gb::BindingCapture::Device::Gamepad, listen);
  capture.Start(gb::BindingCapture::Device::Gamepad, listen);  // the first is cancelled
  EXPECT_TRUE(capture.Pad(SDL_CONTROLLER_BUTTON_Y));
  // Four entries for four started waits: K taken, nullopt from Escape, nullopt for the wait that
  // the second Start replaced, then Y. The swallowed presses add none.
  EXPECT_EQ(heard, (std::vector<std::optional<int>>{SDL_SCANCODE_K, std::nullopt, std::nullopt,
                                                    SDL_CONTROLLER_BUTTON_Y}));
}

}  // namespace
