#pragma once
// A match object with a wave spawner, built in code over the shipped content: a hero, three
// spawn places of three points each (5 m apart), the shipped spawn effects and the stand-in
// enemy. Spawn calls and summons are read from a trace capture.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "combat/life_attributes.h"
#include "engine/anim.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/trace.h"
#include "engine/world.h"
#include "hero/player_movement.h"
#include "match/match_info.h"
#include "progress/player.h"
#include "waves/enemy_spawn_sys.h"
#include "waves/enemy_tag.h"
#include "waves/spawn_position.h"

namespace gbtest {

class WavesTest : public ::testing::Test {
 protected:
  // The world with physics, animation and silent sound: what spawning needs, nothing drawn.
  WavesTest() : content(gb::Content::DefaultDir()) {
    std::vector<gb::LoadError> errors;
    content.LoadProject(errors);
    game = std::make_unique<gb::World>(&content);
    physics = std::make_unique<gb::PhysicsSystem>(*game);
    animation = std::make_unique<gb::AnimationSystem>(*game);
    audio = gb::InstallAudio(*game, /*silent=*/true);
  }
  void SetUp() override {
    Player::ResetRun();
    MatchInfo::ResetMatchFlags();
  }
  void TearDown() override {
    audio.reset();
    animation.reset();
    physics.reset();
    game.reset();
    Player::ResetRun();
    MatchInfo::ResetMatchFlags();
  }

  gb::World& world() { return *game; }
  const gb::Template* Template(const std::string& name) {
    std::vector<gb::LoadError> errors;
    const gb::Template* t = content.FindTemplate(name, errors);
    EXPECT_TRUE(t) << name;
    return t;
  }

  /// The match object, hidden while its fields are set; Begin shows it.
  EnemySpawnSys& Build() {
    gb::GameObject& ground = world().CreateObject("Ground");
    ground.SetLayer(content.project().LayerByName("Ground"));
    ground.transform().SetPosition({30, -0.5f, 0});
    ground.AddComponent<gb::BoxCollider2D>()->size = {140, 1};
    gb::GameObject& hero = world().CreateObject("Hero");
    hero.transform().SetPosition({-20, 0, 0});
    hero.AddComponent<PlayerMovement>();
    hero.AddComponent<Life_Attributes>()->maxHP = 100;
    for (int p = 1; p <= 3; ++p) {
      gb::GameObject& place = world().CreateObject("SpawnPlace0" + std::to_string(p));
      place.transform().SetPosition({20.0f * static_cast<float>(p), 0, 0});
      auto* sp = place.AddComponent<SpawnPosition>();
      for (int i = 2; i <= 3; ++i) {
        gb::GameObject& point = world().CreateObject("Point0" + std::to_string(i), &place);
        point.transform().SetLocalPosition({5.0f * static_cast<float>(i - 1), 0, 0});
        (i == 2 ? sp->position2 : sp->position3) = &point;
      }
      sp->checkRadius = 0.6f;
      sp->intruders = 1 << content.project().LayerByName("Enemy");
      places.push_back(sp);
    }
    gb::GameObject& obj = world().CreateObject("Match");
    obj.SetActive(false);
    spawner = obj.AddComponent<EnemySpawnSys>();
    match = obj.AddComponent<MatchInfo>();
    spawner->enemy1 = spawner->enemy2 = spawner->enemy3 = Template("waves/stand_in_enemy");
    spawner->bigGuy = Template("waves/stand_in_enemy");
    spawner->smallSpawnerPrefab = Template("waves/spawn_effect_small");
    spawner->bigSpawnerPrefab = Template("waves/spawn_effect_big");
    spawner->spawnPosition1 = places[0];
    spawner->spawnPosition2 = places[1];
    spawner->spawnPosition3 = places[2];
    spawner->startTimeBtwTheyCome = 5;
    spawner->gateMaxValue = 100;
    return *spawner;
  }
  /// Shows the match object and starts it; the fight begins at once (no boards here).
  EnemySpawnSys& Begin() {
    spawner->gameObject().SetActive(true);
    Frame(0.001f);
    MatchInfo::eventIsOn = false;
    return *spawner;
  }
  EnemySpawnSys& Fighting() {
    Build();
    return Begin();
  }

  void Frame(float dt = kDt) { world().Frame(dt); }
  /// Frames of 1/60 s until `seconds` of game time have passed since now.
  void Run(float seconds) {
    const double until = world().time().time + seconds - 1e-6;
    while (world().time().time < until)
      Frame();
  }
  /// Every enemy on the field defeated: paid through the match state and removed.
  void KillAll() {
    for (EnemyTag* tag : world().FindObjectsOfType<EnemyTag>()) {
      match->ChipGet(0);
      world().Destroy(tag->gameObject());
    }
    world().FlushDestroys();
  }
  int Enemies() { return static_cast<int>(world().FindObjectsOfType<EnemyTag>().size()); }
  /// Names of the spawn calls traced so far ("Spawn1Gate1"), in order.
  std::vector<std::string> Spawns() const {
    std::vector<std::string> out;
    for (const gb::Json& line : trace.Of("spawn"))
      out.push_back(line["name"]);
    return out;
  }
  std::vector<std::string> Summons() const {
    std::vector<std::string> out;
    for (const gb::Json& line : trace.Of("summon"))
      out.push_back(line["name"]);
    return out;
  }

  static constexpr float kDt = 1.0f / 60;
  gb::Content content;
  std::unique_ptr<gb::World> game;
  std::unique_ptr<gb::PhysicsSystem> physics;
  std::unique_ptr<gb::AnimationSystem> animation;
  std::unique_ptr<gb::AudioSystem> audio;
  gb::TraceCapture trace;
  std::vector<SpawnPosition*> places;
  EnemySpawnSys* spawner = nullptr;
  MatchInfo* match = nullptr;
};

}  // namespace gbtest
