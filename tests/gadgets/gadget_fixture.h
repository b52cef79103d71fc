#pragma once
// A small arena on the shipped content for the gadget tests: a floor, a hero stand-in, the match
// object with its prices and chips, and the shipped capsule and gadget templates. Fighting is on
// (eventIsOn false) once Build has run; the fixture restores the match flags and progress values.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "combat/life_attributes.h"
#include "engine/anim.h"
#include "engine/audio.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "gadgets/gadget_id.h"
#include "gadgets/gadget_spawner.h"
#include "hero/player_movement.h"
#include "match/match_info.h"
#include "progress/player.h"
#include "waves/enemy_spawn_sys.h"

namespace gbtest {

inline constexpr int kGroundLayer = 10, kHeroLayer = 8, kEnemyLayer = 9;

class GadgetArena : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<gb::LoadError> errors;
    content.LoadProject(errors);
    Player::ResetRun();
    MatchInfo::ResetMatchFlags();
    game = std::make_unique<Services>(content);
    own.clear();
  }
  void TearDown() override {
    game.reset();
    Player::ResetRun();
    MatchInfo::ResetMatchFlags();
  }

  /// The floor (top at y = 0, from x = -20 to 20), the hero stand-in and the match object.
  MatchInfo& Build(int chips = 100) {
    gb::World& w = world();
    gb::GameObject& floor = w.CreateObject("Floor");
    floor.SetLayer(kGroundLayer);
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<gb::BoxCollider2D>()->size = {40, 1};
    gb::GameObject& hero = w.CreateObject("Hero");
    hero.transform().SetPosition({-15, 0, 0});
    hero.AddComponent<PlayerMovement>();
    hero.AddComponent<Life_Attributes>()->maxHP = 100;
    gb::GameObject& obj = w.CreateObject("Match");
    obj.SetActive(false);
    obj.AddComponent<EnemySpawnSys>();
    match = obj.AddComponent<MatchInfo>();
    match->chips = chips;
    match->keyCrackerPrice = 20;
    match->turretPrice = 30;
    match->shieldPrice = 25;
    obj.SetActive(true);
    Run(0.05f);
    MatchInfo::eventIsOn = false;
    return *match;
  }

  const gb::Template* Template(const std::string& name) {
    std::vector<gb::LoadError> errors;
    const gb::Template* t = content.FindTemplate(name, errors);
    EXPECT_TRUE(errors.empty()) << errors.front().ToString();
    return t;
  }
  /// A template of the tests' own data (tests/data/gadgets).
  const gb::Template* OwnTemplate(const std::string& name) {
    const std::string file = std::string(GB_TEST_DATA) + "/gadgets/" + name + ".json";
    std::ifstream in(file);
    const gb::Json doc = gb::Json::parse(in, nullptr, true, /*ignore_comments=*/true);
    own.push_back(std::make_unique<gb::Template>(gb::Template{name, file, doc["object"]}));
    return own.back().get();
  }
  gb::GameObject* Spawn(const std::string& name, gb::Vec2 at) {
    return world().Instantiate(Template(name), {at.x, at.y, 0});
  }
  /// A capsule thrown from `at` (it falls straight down unless `flying`).
  GadgetSpawner& Throw(gb::Vec2 at, bool flying = false) {
    gb::GameObject* capsule = Spawn("capsule", at);
    auto* spawner = capsule->GetComponent<GadgetSpawner>();
    if (!flying)
      spawner->throwVelocity = {0, 0};
    return *spawner;
  }
  gb::GameObject* Enemy(gb::Vec2 at) {
    return world().Instantiate(OwnTemplate("stand_in_enemy"), {at.x, at.y, 0});
  }

  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i)
      world().Frame(1.0f / 60);
  }
  template <class T>
  int Count() {
    int n = 0;
    for (T* t : world().FindObjectsOfType<T>())
      n += !t->gameObject().destroyPending();
    return n;
  }
  gb::World& world() { return game->world; }

  /// The engine services gadgets use, without drawing (art takes long to load).
  struct Services {
    explicit Services(gb::Content& content)
        : world(&content), physics(world), input(world), ui(world), animation(world) {
      audio = gb::InstallAudio(world, /*silent=*/true);
    }
    gb::World world;
    gb::PhysicsSystem physics;
    gb::VirtualInput input;
    gb::UiSystem ui;
    gb::AnimationSystem animation;
    std::unique_ptr<gb::AudioSystem> audio;
  };

  gb::Content content{GB_CONTENT_DIR};
  std::unique_ptr<Services> game;
  std::vector<std::unique_ptr<gb::Template>> own;
  MatchInfo* match = nullptr;
};

}  // namespace gbtest
