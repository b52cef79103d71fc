#pragma once
// A hero built in code on a flat floor, with the physics and input services, for the hero's
// tests. Shots are small templates named after their slot, so a test can tell which was used.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "combat/life_attributes.h"
#include "engine/content.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/world.h"
#include "hero/player_attack_set.h"
#include "hero/player_movement.h"
#include "match/match_info.h"

namespace gbtest {

inline constexpr int kGroundLayer = 10;

/// A reflected field as JSON, for private state the design names (isRunning, jumpTimeCounter).
inline nlohmann::json FieldOf(const gb::Component& c, const std::string& name) {
  const gb::FieldInfo* f = c.type().FindField(name);
  return f ? f->write(c) : nlohmann::json();
}

struct HeroWorld {
  gb::World world;
  gb::PhysicsSystem physics{world};
  gb::VirtualInput input{world};
  std::vector<std::unique_ptr<gb::Template>> templates;
  gb::GameObject* hero = nullptr;
  PlayerMovement* movement = nullptr;
  PlayerAttackSet* attack = nullptr;
  Life_Attributes* life = nullptr;
  const int source = 0;

  HeroWorld() { MatchInfo::eventIsOn = false; }
  ~HeroWorld() { MatchInfo::eventIsOn = true; }

  const gb::Template* MakeTemplate(const std::string& name, nlohmann::json components) {
    templates.push_back(std::make_unique<gb::Template>(
        gb::Template{name, "", {{"name", name}, {"components", std::move(components)}}}));
    return templates.back().get();
  }
  const gb::Template* Shot(const std::string& name) {
    return MakeTemplate(name, {{{"type", "PlasmaB01"}}});
  }

  gb::GameObject& Block(const std::string& name, gb::Vec2 centre, gb::Vec2 size,
                        int layer = kGroundLayer) {
    gb::GameObject& o = world.CreateObject(name);
    o.SetLayer(layer);
    o.transform().SetPosition(centre);
    o.AddComponent<gb::BoxCollider2D>()->size = size;
    return o;
  }

  /// The hero standing on a floor whose top is at y = 0 (or in the air at `at`).
  void Build(gb::Vec2 at = {0, 0.02f}) {
    Block("Floor", {0, -0.5f}, {60, 1});
    gb::GameObject& h = world.CreateObject("Hero");
    h.SetLayer(8);
    h.transform().SetPosition(at);
    auto* body = h.AddComponent<gb::Rigidbody2D>();
    body->gravityScale = 3.5f;
    auto* shape = h.AddComponent<gb::CapsuleCollider2D>();
    shape->size = {0.6f, 1.5f};
    shape->offset = {0, 0.78f};
    shape->friction = 0;
    life = h.AddComponent<Life_Attributes>();
    life->maxHP = 100;
    auto point = [&](const char* name, gb::Vec3 p) {
      gb::GameObject& c = world.CreateObject(name, &h);
      c.transform().SetLocalPosition(p);
      return gb::Handle<gb::GameObject>(&c);
    };
    attack = h.AddComponent<PlayerAttackSet>();
    attack->bullet01 = Shot("bullet01");
    attack->bullet02 = Shot("bullet02");
    attack->bullet03 = Shot("bullet03");
    attack->powerBullet01 = Shot("powerBullet01");
    attack->powerBullet02 = Shot("powerBullet02");
    attack->powerBullet03 = Shot("powerBullet03");
    attack->gadgetSpawner = MakeTemplate("capsule", {{{"type", "GadgetSpawner"}}});
    attack->attackPower = 40;
    attack->idleCannon = point("IdleCannon", {0.7f, 1.0f, 0});
    attack->runningCannon = point("RunCannon", {0.8f, 0.9f, 0});
    attack->jumpCannon = point("JumpCannon", {0.6f, 1.2f, 0});
    movement = h.AddComponent<PlayerMovement>();
    movement->groundCheck = point("GroundCheck", {0, 0.02f, 0});
    movement->headcheck = point("HeadCheck", {0, 1.72f, 0});
    movement->whatIsGround = 1 << kGroundLayer;
    movement->jumpForce = 15;
    hero = &h;
    Frames(3);  // started and settled on the floor
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      world.Frame(0.02f);
  }
  void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f)); }
  void Press(std::string_view button) { input.SetButton(&source, button, true); }
  void Release(std::string_view button) { input.SetButton(&source, button, false); }
  void Stick(gb::Vec2 v) { input.SetStick(&source, v); }
  gb::Vec3 HeroAt() const { return hero->transform().position(); }
  float VelocityY() const { return hero->GetComponent<gb::Rigidbody2D>()->velocity().y; }
  /// Objects made from the shot and capsule templates, by template name.
  std::vector<std::string> Fired() const {
    std::vector<std::string> names;
    for (gb::GameObject* o : world.roots())
      if (!o->destroyPending() && o->name() != "Hero" && o->name() != "Floor" &&
          o->name() != "Ceiling")
        names.push_back(o->name());
    return names;
  }
};

}  // namespace gbtest
