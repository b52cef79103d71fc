// The device buzzes where the picture shakes, only while the options' switch is on.
#include <gtest/gtest.h>

#include "engine/fake_haptics.h"
#include "engine/render.h"
#include "engine/world.h"

namespace {

// The member order matters: world comes first because render and shaker are built from it, and it
// is destroyed last.
struct Buzz : ::testing::Test {
  Buzz() { world.SetService<gb::Haptics>(&device); }
  // This body runs before any member is destroyed, so the service is removed while both the world
  // and the device still exist.
  ~Buzz() override { world.RemoveService<gb::Haptics>(&device); }
  gb::World world;
  gb::RenderSystem render{world, std::make_unique<gb::NullRenderer>()};
  gbtest::FakeHaptics device;
  gb::ScreenShake* shaker = world.CreateObject("Hero").AddComponent<gb::ScreenShake>();
};

TEST_F(Buzz, AShakeBuzzesAsLongAndAsHardAsItsContentSays) {
  shaker->seconds = 0.22f;
  shaker->rumble = 0.8f;
  shaker->ShakeScreen();
  ASSERT_EQ(device.buzzes.size(), 1u);
  EXPECT_FLOAT_EQ(device.buzzes[0].seconds, 0.22f);
  EXPECT_FLOAT_EQ(device.buzzes[0].strength, 0.8f);
}

TEST_F(Buzz, TheSwitchSilencesItAndTheShakeOptionDoesNot) {
  render.shakeEnabled = false;
  shaker->ShakeScreen();
  EXPECT_EQ(device.buzzes.size(), 1u) << "no shake, still a buzz";
  device.enabled = false;
  shaker->ShakeScreen();
  // A direct Pulse shows that the switch acts in the device itself, whoever asks for the buzz.
  device.Pulse(1, 1);
  EXPECT_EQ(device.buzzes.size(), 1u);
}

TEST_F(Buzz, NoTimeOrNoStrengthIsNoBuzzAndTooMuchIsTheMost) {
  device.Pulse(0, 1);
  device.Pulse(0.1f, 0);
  // The first two calls leave nothing, so buzzes[0] is this one, its strength 3 cut to 1.
  device.Pulse(0.1f, 3);
  ASSERT_EQ(device.buzzes.size(), 1u);
  EXPECT_EQ(device.buzzes[0].strength, 1);
}

}  // namespace
