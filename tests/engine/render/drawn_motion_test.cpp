// Bodies and cameras move once a physics tick (0.02 s) but frames come every 1/60 s: drawing
// blends them between their last two tick states, so a steady run draws as a steady glide.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/physics.h"
#include "engine/render.h"
#include "engine/world.h"

namespace {

// Moves its object by a fixed amount every physics tick, the way the hero runs.
class Pacer : public gb::Component {
 public:
  gb::Vec3 step{0.16f, 0, 0};
  void FixedUpdate() override { transform().TranslateWorld(step); }
};

class DrawnMotion : public ::testing::Test {
 protected:
  gb::World world;
  gb::PhysicsSystem physics{world};
  gb::RenderSystem render{world, std::make_unique<gb::NullRenderer>()};
  gb::Camera* camera = world.CreateObject("Camera").AddComponent<gb::Camera>();

  gb::GameObject& Runner(bool body = true) {
    auto& o = world.CreateObject("Runner");
    if (body) {
      auto* rb = o.AddComponent<gb::Rigidbody2D>();
      rb->isKinematic = true;
    }
    o.AddComponent<Pacer>();
    return o;
  }

  // The drawn x of `o` after each of `frames` frames of 1/60 s.
  std::vector<float> DrawnX(const gb::GameObject& o, int frames) {
    std::vector<float> xs;
    for (int i = 0; i < frames; ++i) {
      world.Frame(1.0f / 60);
      xs.push_back(render.DrawnPosition(o).x);
    }
    return xs;
  }
};

std::vector<float> Steps(const std::vector<float>& xs) {
  std::vector<float> steps;
  for (size_t i = 1; i < xs.size(); ++i)
    steps.push_back(xs[i] - xs[i - 1]);
  return steps;
}

TEST_F(DrawnMotion, ABodyRunningAtConstantSpeedIsDrawnMovingTheSameAmountEveryFrame) {
  gb::GameObject& runner = Runner();
  DrawnX(runner, 3);  // the first tick has nothing to blend from
  const std::vector<float> steps = Steps(DrawnX(runner, 60));
  // 8 m/s at 60 frames a second: 0.1333 m a frame; the transform itself jumps 0 or 0.16.
  for (float s : steps)
    EXPECT_NEAR(s, 0.16f / 1.2f, 0.01f);
  EXPECT_NEAR(runner.transform().position().x - render.DrawnPosition(runner).x, 0.16f, 0.17f)
      << "drawn at most one tick behind";
}

TEST_F(DrawnMotion, TheCameraAndTheSpritesOfABodysChildrenAreBlendedAlike) {
  gb::GameObject& runner = Runner();
  auto& arm = world.CreateObject("Arm", &runner);
  arm.transform().SetLocalPosition({0.5f, 1, 0});
  camera->gameObject().AddComponent<Pacer>();
  DrawnX(runner, 3);
  for (float s : Steps(DrawnX(arm, 30)))
    EXPECT_NEAR(s, 0.16f / 1.2f, 0.01f);
  for (float s : Steps(DrawnX(camera->gameObject(), 30)))
    EXPECT_NEAR(s, 0.16f / 1.2f, 0.01f);
  EXPECT_NEAR(render.DrawnPosition(arm).x - render.DrawnPosition(runner).x, 0.5f, 1e-4f);
}

TEST_F(DrawnMotion, ATeleportOrAMoveMadeOutsideTheTicksIsDrawnWhereTheObjectIs) {
  gb::GameObject& runner = Runner();
  DrawnX(runner, 4);
  runner.transform().SetPosition({30, 0, 0});  // moved in a frame tick, after the last tick
  EXPECT_EQ(render.DrawnPosition(runner).x, 30);
  world.Frame(1.0f / 60);
  world.Frame(1.0f / 60);
  const float drawn = render.DrawnPosition(runner).x;
  EXPECT_GE(drawn, 30) << "no slide back across the jump";
  EXPECT_LE(drawn, runner.transform().position().x);
}

TEST_F(DrawnMotion, AnObjectWithoutABodyIsDrawnAtItsTransform) {
  gb::GameObject& mover = Runner(false);
  for (int i = 0; i < 10; ++i) {
    world.Frame(1.0f / 60);
    EXPECT_EQ(render.DrawnPosition(mover).x, mover.transform().position().x);
  }
}

TEST_F(DrawnMotion, AParallaxLayerFollowsTheDrawnCamera) {
  camera->gameObject().AddComponent<Pacer>();
  auto& layer = world.CreateObject("Far");
  auto* parallax = layer.AddComponent<gb::ParallaxLayer>();
  parallax->view = &camera->gameObject();
  parallax->follow = {1, 1};
  for (int i = 0; i < 20; ++i) {
    world.Frame(1.0f / 60);
    EXPECT_NEAR(render.DrawnPosition(layer).x - render.DrawnPosition(camera->gameObject()).x, 0,
                1e-4f)
        << "a layer that follows fully keeps its place on screen";
  }
}

}  // namespace
