#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/ui/ui_fixture.h"

namespace {

// The match controls on a 1280x720 screen: a joystick (radius 80) at the bottom-left, centred
// at (150, 570) on the screen, and a Jump button at the bottom-right, centred at (1150, 600).
class Controls : public ::testing::Test {
 protected:
  void SetUp() override {
    gb::GameObject& stickArea =
        gbtest::MakeElement(canvas, "Stick", {0, 0}, {150, 150}, {200, 200});
    stick = stickArea.AddComponent<gb::OnScreenJoystick>();
    knob = &gbtest::MakeElement(stickArea, "Knob", {0.5f, 0.5f}, {}, {60, 60});
    stick->knob = knob;
    gb::GameObject& jump = gbtest::MakeElement(canvas, "Jump", {1, 0}, {-130, 120}, {120, 120});
    jump.AddComponent<gb::OnScreenButton>()->button = "Jump";
  }

  gb::World world;
  gb::VirtualInput input{world};
  gb::UiSystem ui{world};
  gb::GameObject& canvas = gbtest::MakeCanvas(world);
  gb::OnScreenJoystick* stick = nullptr;
  gb::GameObject* knob = nullptr;
};

TEST_F(Controls, TwoFingersSteerAndJumpAtOnce) {
  ui.PointerDown(7, {150, 570});
  EXPECT_EQ(input.joystick(), (gb::Vec2{0, 0}));
  ui.PointerMove(7, {190, 570});
  EXPECT_NEAR(input.joystick().x, 0.5f, 1e-5f);
  EXPECT_NEAR(knob->transform().localPosition().x, 40, 1e-4f);

  ui.PointerDown(8, {1150, 600});  // the second finger jumps while the first steers
  EXPECT_TRUE(input.ButtonHeld("Jump"));
  EXPECT_TRUE(input.ButtonDown("Jump"));

  ui.PointerMove(7, {150, 170});  // far above: full deflection, up
  EXPECT_NEAR(input.joystick().y, 1, 1e-5f);
  EXPECT_NEAR(input.joystick().x, 0, 1e-5f);
  ui.PointerMove(8, {600, 300});  // a held button stays held wherever its finger goes
  EXPECT_TRUE(input.ButtonHeld("Jump"));

  ui.PointerUp(7, {150, 170});
  EXPECT_EQ(input.joystick(), (gb::Vec2{0, 0}));
  EXPECT_TRUE(input.ButtonHeld("Jump"));
  ui.PointerUp(8, {600, 300});
  EXPECT_FALSE(input.ButtonHeld("Jump"));
  EXPECT_EQ(knob->transform().localPosition(), (gb::Vec3{0, 0, 0}));
}

TEST_F(Controls, TheStickScalesWithTheScreenAndKeepsTheOtherSources) {
  ui.SetScreenSize({2560, 1440});
  const int keyboard = 0;
  input.SetStick(&keyboard, {-1, 0});
  ui.PointerDown(1, {300, 1140});
  ui.PointerMove(1, {340, 1140});  // 40 screen pixels = 20 reference pixels = a quarter
  EXPECT_EQ(input.joystick(), (gb::Vec2{-1, 0})) << "the keyboard pushes further";
  EXPECT_NEAR(stick->touch().x, 0.25f, 1e-5f);
  EXPECT_EQ(stick->direction(), input.joystick());
  input.SetStick(&keyboard, {});
  EXPECT_NEAR(input.joystick().x, 0.25f, 1e-5f);
}

}  // namespace
