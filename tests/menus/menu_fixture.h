#pragma once
// The shipped main menu scene, loaded headless over a fresh data folder, with animation and
// (silent) sound, and the progress values of a new run before and after each test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim.h"
#include "engine/audio.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "platform/data_dir.h"
#include "platform/temp_folder.h"
#include "progress/game_values_guard.h"
#include "progress/player.h"
#include "progress/save_system.h"

namespace gbtest {

inline const std::string kShippedContent = std::string(GB_TEST_DATA) + "/../../content";

class MenuTest : public ::testing::Test {
 protected:
  /// `contentDir`: the shipped content, or a test's own copy of it.
  explicit MenuTest(const std::string& contentDir = kShippedContent) : content(contentDir) {
    std::vector<gb::LoadError> errors;
    content.LoadProject(errors);
    gb::SetDataDirectory(data.path());
    Player::ResetRun();
    world = std::make_unique<gb::World>(&content);
    animation = std::make_unique<gb::AnimationSystem>(*world);
    audio = gb::InstallAudio(*world, /*silent=*/true);
  }
  ~MenuTest() override {
    // The sound service goes first, while the sources it tracks still exist; the world's end
    // writes a pending save into the data folder, which goes after it.
    audio.reset();
    animation.reset();
    world.reset();
    gb::SetDataDirectory({});
    Player::ResetRun();
  }

  /// Opens the main menu (a new game, or the save in the data folder) and runs one frame.
  void OpenMenu() {
    std::vector<gb::LoadError> errors;
    ASSERT_TRUE(world->LoadSceneNow("MainMenu", errors));
    ASSERT_TRUE(errors.empty()) << errors.front().ToString();
    Run(1.0f / 60);
  }
  /// Runs frames of 1/60 s for `seconds` of game time.
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i)
      world->Frame(1.0f / 60);
  }
  gb::GameObject& Object(const std::string& path) {
    gb::GameObject* o = world->Find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  template <class T>
  T& Get(const std::string& path) {
    T* c = Object(path).GetComponent<T>();
    EXPECT_NE(c, nullptr) << path;
    return *c;
  }
  void Click(const std::string& path) { Get<gb::UiButton>(path).Click(); }
  std::string Text(const std::string& path) { return Get<gb::UiText>(path).text; }

  GameValuesGuard guard;
  gb::testing::TempFolder data;
  gb::Content content;
  std::unique_ptr<gb::AnimationSystem> animation;
  std::unique_ptr<gb::AudioSystem> audio;
  std::unique_ptr<gb::World> world;
};

}  // namespace gbtest
