/*
 * Loads the real project once per Shipped object and builds a world with its physics and animation
 * systems on top. A test constructs it, fetches templates with Find or adds plain boxes with
 * Block, and then drives world itself. Load problems fail the running test but do not stop it.
 */
#pragma once
// A world over the shipped content, with physics and animation, for tests that use the real
// templates and the first area.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim.h"
#include "engine/content.h"
#include "engine/physics.h"
#include "engine/world.h"

namespace gbtest {

inline const std::string kShipped = std::string(GB_TEST_DATA) + "/../../content";

struct Shipped {
  gb::Content content{kShipped};
  std::unique_ptr<gb::World> world;
  std::unique_ptr<gb::PhysicsSystem> physics;
  std::unique_ptr<gb::AnimationSystem> animation;

  // The order matters: the world takes the loaded content, and both systems take the world.
  // Members are destroyed in reverse, so the systems go first.
  Shipped() {
    std::vector<gb::LoadError> errors;
    EXPECT_TRUE(content.LoadProject(errors));
    world = std::make_unique<gb::World>(&content);
    physics = std::make_unique<gb::PhysicsSystem>(*world);
    animation = std::make_unique<gb::AnimationSystem>(*world);
  }
  const gb::Template* Find(const char* name) {
    std::vector<gb::LoadError> errors;
    const gb::Template* t = content.FindTemplate(name, errors);
    // Fails the test but still returns null, so callers must not count on a template.
    EXPECT_NE(t, nullptr) << name;
    return t;
  }
  gb::GameObject& Block(const std::string& name, gb::Vec2 centre, gb::Vec2 size, int layer) {
    gb::GameObject& o = world->CreateObject(name);
    o.SetLayer(layer);
    o.transform().SetPosition(centre);
    o.AddComponent<gb::BoxCollider2D>()->size = size;
    return o;
  }
};

}  // namespace gbtest
