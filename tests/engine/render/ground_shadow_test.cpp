// The hero's shadow lies on the ground under it and shrinks as the hero rises.
#include <gtest/gtest.h>

#include "engine/physics.h"
#include "engine/render.h"
#include "engine/world.h"

namespace {

// A floor, and a hero whose child object carries the shadow. Being a child, the shadow would rise
// with the hero if GroundShadow did not place it.
struct Shadowed : ::testing::Test {
  gb::World world;
  gb::PhysicsSystem physics{world};
  gb::GameObject& floor = world.CreateObject("Floor");
  gb::GameObject& hero = world.CreateObject("Hero");
  gb::GameObject& shadow = world.CreateObject("Shadow", &hero);
  gb::SpriteRenderer* sprite = shadow.AddComponent<gb::SpriteRenderer>();
  gb::GroundShadow* ground = shadow.AddComponent<gb::GroundShadow>();

  Shadowed() {
    floor.AddComponent<gb::BoxCollider2D>()->size = {10, 2};
    floor.transform().SetPosition({0, -1, 0});  // top at 0, from x = -5 to 5
    // -1 has every bit set, so the floor counts as ground whatever its layer.
    ground->ground = gb::LayerMask(-1);
    sprite->sprite = "hero/shadow";
  }
  // The frame has to run after the move: the shadow is placed anew during it, and the tests read
  // the result.
  void At(gb::Vec3 p) {
    hero.transform().SetPosition(p);
    world.Frame(0.02f);
  }
};

TEST_F(Shadowed, ItStaysOnTheGroundAndShrinksAndFadesWithHeight) {
  At({1, 0, 0});
  EXPECT_NEAR(shadow.transform().position().y, 0.01f, 1e-3f);
  EXPECT_NEAR(shadow.transform().localScale().x, 1, 1e-3f);
  At({2, 3, 0});
  EXPECT_NEAR(shadow.transform().position().y, 0.01f, 1e-3f) << "not up in the air";
  EXPECT_NEAR(shadow.transform().position().x, 2, 1e-3f);
  // At height 3 of 6 this is 0.675, expected of both the scale and the alpha.
  const float half = 1 - 0.65f * 0.5f;  // halfway to the 6 m reach
  EXPECT_NEAR(shadow.transform().localScale().x, half, 1e-3f);
  EXPECT_NEAR(sprite->color.a, half, 1e-3f);
  EXPECT_TRUE(sprite->enabled());
}

// x = 8 is past the floor's edge at 5, and 7 m is over the 6 m reach. The last step shows that
// hiding is undone once ground is near again.
TEST_F(Shadowed, OverAPitOrBeyondItsReachItIsHidden) {
  At({8, 0, 0});
  EXPECT_FALSE(sprite->enabled()) << "nothing below";
  At({0, 7, 0});
  EXPECT_FALSE(sprite->enabled()) << "too high";
  At({0, 0.5f, 0});
  EXPECT_TRUE(sprite->enabled());
}

}  // namespace
