// A blow shakes the picture briefly, never the camera itself, and the option turns it off.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render.h"
#include "engine/world.h"

namespace {

struct Shake : ::testing::Test {
  gb::World world;
  gb::RenderSystem render{world, std::make_unique<gb::NullRenderer>()};
  gb::Camera* camera = world.CreateObject("Camera").AddComponent<gb::Camera>();
  gb::ScreenShake* shaker = world.CreateObject("Hero").AddComponent<gb::ScreenShake>();

  // The farthest the view strays from the camera over `frames` frames.
  float Farthest(int frames) {
    float far = 0;
    for (int i = 0; i < frames; ++i) {
      world.Frame(1.0f / 60);
      const gb::Vec2 d = render.view().centre - camera->transform().position().xy();
      far = std::max(far, std::hypot(d.x, d.y));
    }
    return far;
  }
};

TEST_F(Shake, AnEventShakesThePictureBrieflyAndTheCameraStaysPut) {
  shaker->metres = 0.12f;
  shaker->seconds = 0.25f;
  shaker->ShakeScreen();
  const float far = Farthest(15);
  EXPECT_GT(far, 0.03f);
  EXPECT_LE(far, 0.12f * std::sqrt(2.0f));
  EXPECT_EQ(camera->transform().position(), (gb::Vec3{}));
  EXPECT_NEAR(Farthest(30), 0, 1e-6f) << "over after a quarter second";
}

TEST_F(Shake, TheOptionTurnsItOff) {
  render.shakeEnabled = false;
  shaker->ShakeScreen();
  EXPECT_EQ(Farthest(15), 0);
}

}  // namespace
