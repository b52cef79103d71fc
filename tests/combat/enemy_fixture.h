#pragma once
// A small field built in code for the enemies' tests: a match object, a floor, targets with a
// life, and enemies of each attacker kind with their detector points. Animators carry only the
// parameters (no animation system runs), so a trigger that was set stays set for the test.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "combat/attack_gun.h"
#include "combat/attack_sword.h"
#include "combat/attack_throw.h"
#include "combat/life_attributes.h"
#include "combat/movement.h"
#include "engine/anim.h"
#include "engine/anim/anim_fixture.h"
#include "engine/physics.h"
#include "engine/world.h"
#include "match/match_info.h"

namespace gbtest {

inline constexpr int kHeroLayer = 8, kEnemyLayer = 9, kGround = 10, kWallLayer = 13;
inline constexpr int kIntruders = 1 << kHeroLayer;

/// A reflected field as JSON (private state the design names: canWalk, timeBtwAttack).
inline nlohmann::json Peek(const gb::Component& c, const std::string& name) {
  const gb::FieldInfo* f = c.type().FindField(name);
  return f ? f->write(c) : nlohmann::json();
}
/// Sets a reflected field from JSON.
inline void Poke(gb::Component& c, const std::string& name, const nlohmann::json& value) {
  const gb::FieldInfo* f = c.type().FindField(name);
  ASSERT_NE(f, nullptr) << name;
  gb::LoadContext ctx;
  std::string err;
  ASSERT_TRUE(f->read(c, value, ctx, err)) << name << ": " << err;
}

inline std::shared_ptr<const gb::AnimatorController> EnemyParameters() {
  static const auto c = Controller(R"({"parameters": {"isWalking": "bool", "Attack": "trigger",
      "Dead": "trigger", "canGoBackToIdle": "trigger", "hurt": "trigger", "Jump": "trigger",
      "Aired": "trigger", "isGrounded": "bool"}, "states": {"S": {}}})");
  return c;
}

struct EnemyField {
  gb::World world;
  gb::PhysicsSystem physics{world};
  MatchInfo* match = nullptr;

  /// `content` (may be null) brings its project's layer-collision matrix.
  explicit EnemyField(int difficulty = 0, gb::Content* content = nullptr) : world(content) {
    gb::GameObject& m = world.CreateObject("Match");
    m.SetActive(false);
    match = m.AddComponent<MatchInfo>();
    match->difficultyLvl = difficulty;
    m.SetActive(true);
  }
  ~EnemyField() { MatchInfo::ResetMatchFlags(); }

  gb::GameObject& Block(const std::string& name, gb::Vec2 centre, gb::Vec2 size,
                        int layer = kGround) {
    gb::GameObject& o = world.CreateObject(name);
    o.SetLayer(layer);
    o.transform().SetPosition(centre);
    o.AddComponent<gb::BoxCollider2D>()->size = size;
    return o;
  }
  /// A fighter standing with its feet at `feet`.
  Life_Attributes& Target(const std::string& name, gb::Vec2 feet, int layer = kHeroLayer) {
    gb::GameObject& o = world.CreateObject(name);
    o.SetLayer(layer);
    o.transform().SetPosition(feet);
    auto* box = o.AddComponent<gb::BoxCollider2D>();
    box->size = {0.6f, 1.6f};
    box->offset = {0, 0.8f};
    auto* life = o.AddComponent<Life_Attributes>();
    life->maxHP = 100;
    return *life;
  }

  /// An enemy with feet at `feet`, floating (no gravity) unless `falls`; its fields are set by
  /// `setup` before it wakes, as a template's would be.
  template <class A>
  A& Enemy(gb::Vec2 feet, const std::function<void(A&, Movement&)>& setup = {},
           bool falls = false) {
    gb::GameObject& o = world.CreateObject("Enemy");
    o.SetActive(false);
    o.SetLayer(kEnemyLayer);
    o.transform().SetPosition(feet);
    auto* body = o.AddComponent<gb::Rigidbody2D>();
    body->gravityScale = falls ? 3 : 0;
    auto* box = o.AddComponent<gb::BoxCollider2D>();
    box->size = {0.6f, 1.4f};
    box->offset = {0, 0.72f};
    box->friction = 0;
    o.AddComponent<gb::Animator>()->SetController(EnemyParameters());
    auto* life = o.AddComponent<Life_Attributes>();
    life->maxHP = 100;
    auto point = [&](const char* name, gb::Vec2 p) {
      gb::GameObject& c = world.CreateObject(name, &o);
      c.transform().SetLocalPosition({p.x, p.y, 0});
      return gb::Handle<gb::GameObject>(&c);
    };
    auto* move = o.AddComponent<Movement>();
    move->moveSpeed = 2;
    move->groundCheck = point("Feet", {0, 0.05f});
    move->edgeSeeker = point("Edge", {0.55f, 0.3f});
    move->enemyDetectFront = point("Front", {0.4f, 0.6f});
    move->whatIsGround = 1 << kGround;
    move->whatIsWall = 1 << kWallLayer;
    auto* a = o.AddComponent<A>();
    a->enemyDetector1 = point("Back", {-0.3f, 1.0f});
    a->enemyDetector2 = point("Eyes", {0.3f, 1.0f});
    a->intruders = kIntruders;
    a->startTimeBtwAttack = 5;
    if constexpr (std::is_same_v<A, AttackSword>)
      a->attackPosition = point("Blade", {0.8f, 0.8f});
    if constexpr (std::is_same_v<A, AttackGun>)
      a->shotPosition = point("Muzzle", {0.9f, 0.9f});
    if constexpr (std::is_same_v<A, Attack_Throw>) {
      a->throwPosition = point("Hand", {0.4f, 1.8f});
      a->throwForce = 5;
    }
    if (setup)
      setup(*a, *move);
    o.SetActive(true);
    return *a;
  }

  /// Runs the first frame (starts, bonuses) and opens the fight.
  void Begin() {
    world.Frame(0.02f);
    MatchInfo::eventIsOn = false;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      world.Frame(0.02f);
  }
  void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f)); }
};

inline bool Trigger(const gb::Component& c, const char* name) {
  auto* a = c.GetComponent<gb::Animator>();
  return a && a->GetTrigger(name);
}
inline bool Walking(const gb::Component& c) {
  auto* a = c.GetComponent<gb::Animator>();
  return a && a->GetBool("isWalking");
}

}  // namespace gbtest
