#pragma once
// A small area scene built in code over tests/data/match: a hero with a life, the match object
// with its siblings and music, a life bar and a gadget display with animators, and the labels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/life_attributes.h"
#include "engine/anim.h"
#include "engine/audio.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "gadgets/key_cracker.h"
#include "hero/player_movement.h"
#include "match/dj_manager.h"
#include "match/gate_cryst_anim.h"
#include "match/inter_match_events.h"
#include "match/match_info.h"
#include "progress/player.h"
#include "waves/enemy_spawn_sys.h"

namespace gbtest {

inline const std::string kMatchContent = std::string(GB_TEST_DATA) + "/match";

/// Clips of the test content folder by name ("gate", "victory").
inline const gb::AudioClip* TestClip(const std::string& name) {
  std::vector<gb::LoadError> errors;
  const gb::AudioClip* clip = gb::ClipLibrary::For(kMatchContent).Find(name, errors);
  EXPECT_TRUE(errors.empty()) << errors.front().ToString();
  return clip;
}

class MatchTest : public ::testing::Test {
 protected:
  MatchTest() : content(kMatchContent) {
    std::vector<gb::LoadError> errors;
    content.LoadProject(errors);
    world = std::make_unique<gb::World>(&content);
    audio = gb::InstallAudio(*world, /*silent=*/true);
  }
  void SetUp() override {
    Player::ResetRun();
    MatchInfo::ResetMatchFlags();
  }
  void TearDown() override {
    Player::ResetRun();
    MatchInfo::ResetMatchFlags();
  }

  /// The hero first, so the match finds it at creation; then the display and the match object.
  /// One short frame starts everything (hP = maxHP, the flags reset).
  MatchInfo& Build(int heroMaxHP = 100) {
    gb::GameObject& hero = world->CreateObject("Hero");
    hero.AddComponent<PlayerMovement>();
    life = hero.AddComponent<Life_Attributes>();
    life->maxHP = heroMaxHP;

    gb::GameObject& bar = world->CreateObject("LifeBar");
    lifeBar = bar.AddComponent<gb::UiImage>();
    lifeAnim = bar.AddComponent<gb::Animator>();
    lifeAnim->controller = "life";
    gb::GameObject& display = world->CreateObject("GadgetDisplay");
    gadgetDisplay = display.AddComponent<gb::UiImage>();
    gadgetAnim = display.AddComponent<gb::Animator>();
    gadgetAnim->controller = "gadget";
    chipsText = world->CreateObject("Chips").AddComponent<gb::UiText>();
    costText = world->CreateObject("Cost").AddComponent<gb::UiText>();
    crystals.clear();
    for (int i = 0; i < 4; ++i)
      crystals.push_back(
          world->CreateObject("Crystal0" + std::to_string(i + 1)).AddComponent<GateCrystAnim>());

    // Hidden while its fields are set, as a scene load sets them: it wakes when shown.
    gb::GameObject& obj = world->CreateObject("Match");
    obj.SetActive(false);
    events = obj.AddComponent<InterMatchEvents>();
    spawner = obj.AddComponent<EnemySpawnSys>();
    music = obj.AddComponent<gb::AudioSource>();
    music->volume = 0;  // silent until the mission start, as in a scene
    dj = obj.AddComponent<DJManager>();
    dj->battleMusic = TestClip("battle");
    dj->gateCompleteClip = TestClip("gate");
    dj->areaClearClip = TestClip("clear");
    dj->gameOverClip = TestClip("over");
    dj->desiredVolume = 0.5f;
    dj->fadeTime = 1;
    auto* m = obj.AddComponent<MatchInfo>();
    m->zone = 1;
    m->area = 1;
    m->medallionsPerGate = 3;
    m->goldPerGate = 10;
    m->GateCrystal01 = crystals[0];
    m->GateCrystal02 = crystals[1];
    m->GateCrystal03 = crystals[2];
    m->GateCrystal04 = crystals[3];
    m->lifeBar = lifeBar;
    m->gadgetDisplay = gadgetDisplay;
    m->chipsText = chipsText;
    m->gadgetCostText = costText;
    m->keyCrackerPrice = 30;
    m->turretPrice = 50;
    m->shieldPrice = 70;
    return *m;
  }
  /// Shows the match object: set-up runs; one short frame then starts everything.
  MatchInfo& Begin(MatchInfo& m) {
    m.gameObject().SetActive(true);
    Frame(0.001f);
    return m;
  }
  MatchInfo& Started() { return Begin(Build()); }
  MatchInfo& Match() { return *world->Find("Match")->GetComponent<MatchInfo>(); }
  void Frame(float dt = 1.0f / 60) { world->Frame(dt); }

  gb::Content content;
  std::unique_ptr<gb::World> world;
  std::unique_ptr<gb::AudioSystem> audio;
  Life_Attributes* life = nullptr;
  gb::UiImage* lifeBar = nullptr;
  gb::Animator* lifeAnim = nullptr;
  gb::UiImage* gadgetDisplay = nullptr;
  gb::Animator* gadgetAnim = nullptr;
  gb::UiText* chipsText = nullptr;
  gb::UiText* costText = nullptr;
  std::vector<GateCrystAnim*> crystals;
  InterMatchEvents* events = nullptr;
  EnemySpawnSys* spawner = nullptr;
  gb::AudioSource* music = nullptr;
  DJManager* dj = nullptr;
};

}  // namespace gbtest
