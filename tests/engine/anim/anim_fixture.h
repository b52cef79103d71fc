#pragma once
// Builds controllers from JSON text and animators to play them, for the animation tests.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim.h"
#include "engine/fixtures.h"

namespace gbtest {

/// A controller from JSON text (the "version" line is added); fails the test on any error.
inline std::shared_ptr<const gb::AnimatorController> Controller(const std::string& body,
                                                                const std::string& name = "test") {
  std::vector<gb::LoadError> errors;
  auto c = gb::ParseController(gb::Json::parse(body), name, name + ".json", errors);
  for (const gb::LoadError& e : errors)
    ADD_FAILURE() << e.ToString();
  return c;
}

/// A world with the animation system and an object "Obj" with an Animator and a Recorder
/// (which notes the messages events send, as "r:Name").
class AnimFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    recorder = obj.AddComponent<Recorder>();
    recorder->noteHooks = false;
    animator = obj.AddComponent<gb::Animator>();
    Calls().clear();
  }
  void Use(const std::string& body) { animator->SetController(Controller(body)); }

  gb::World world;
  gb::AnimationSystem animation{world};
  gb::GameObject& obj = world.CreateObject("Obj");
  Recorder* recorder = nullptr;
  gb::Animator* animator = nullptr;
};

}  // namespace gbtest
