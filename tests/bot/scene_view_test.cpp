// What the bot reads of a scene as the game builds it.
#include "bot/scene_view.h"

#include <gtest/gtest.h>

#include "engine/physics.h"
#include "hero/player_movement.h"
#include "menus/menu_fixture.h"

namespace {

using SceneViewTest = gbtest::MenuTest;

TEST_F(SceneViewTest, TheHerosHalfWidthComesFromItsBody) {
  std::vector<gb::LoadError> errors;
  ASSERT_TRUE(world->LoadSceneNow("Z01A01", errors));
  Run(1.0f / 60);
  gb::SceneView view = gb::ReadScene(*world);
  ASSERT_TRUE(view.hero.present);
  // The hero's body capsule in templates/hero.json is 0.6 m wide.
  EXPECT_FLOAT_EQ(view.hero.halfWidth, 0.3f);
  // A wider body is read as it is, not taken for the usual one.
  const auto* hero = world->FindObjectOfType<PlayerMovement>();
  ASSERT_NE(hero, nullptr);
  auto* body = hero->gameObject().GetComponent<gb::CapsuleCollider2D>();
  ASSERT_NE(body, nullptr);
  body->size.x = 1.0f;
  view = gb::ReadScene(*world);
  EXPECT_FLOAT_EQ(view.hero.halfWidth, 0.5f);
}

}  // namespace
