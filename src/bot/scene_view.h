#pragma once
// What the autoplay bot sees of the scene each frame, read the way a player reads the screen:
// the hero, the enemies and the grenades flying at it, the ground it can stand on, and the
// buttons that are up and can be pressed. Nothing here changes the scene.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace gb {

class GameObject;
class UiButton;
class World;

/// The top of a solid box the hero can stand on (ground runs, pit floors, platforms, blocks).
struct Surface {
  float left = 0, right = 0, top = 0, bottom = 0;
  bool Covers(float x) const { return x >= left && x <= right; }
  bool operator==(const Surface&) const = default;
};

struct HeroView {
  bool present = false;
  bool alive = false;
  bool grounded = false;
  bool facingRight = true;
  Vec2 position;  // at the feet
  int hP = 0, maxHP = 0;
  /// Height of the muzzle above the feet: where a standing shot flies.
  float muzzle = 1;
  /// Half the body's width, from its collider.
  float halfWidth = 0.3f;
  /// The hero may act: no match event (board, curtain, banner) holds the fight.
  bool canFight = false;
};

struct EnemyView {
  Vec2 position;  // at the feet
  int hP = 0;
  /// Height of its body above its feet.
  float height = 1.4f;
};

struct GrenadeView {
  Vec2 position;
  Vec2 velocity;
};

/// A button that is shown and can be pressed, with the messages its click sends.
struct ButtonView {
  UiButton* button = nullptr;
  std::string path;
  std::vector<std::string> messages;
  bool Sends(const std::string& message) const;
};

/// An enemy shot in flight toward the hero's layer.
struct ShotView {
  Vec2 position;
  float speed = 0;  // metres per second along x, signed
};

struct SceneView {
  std::string scene;
  HeroView hero;
  std::vector<EnemyView> enemies;
  std::vector<GrenadeView> grenades;
  std::vector<ShotView> shots;
  std::vector<Surface> surfaces;
  std::vector<ButtonView> buttons;
  /// The match's chips and what the selected gadget costs; -1 outside a match.
  int chips = -1;
  int gadgetCost = -1;
  /// The gadget the display shows (0 key cracker, 1 turret, 2 shield); -1 outside a match.
  int gadgetId = -1;

  /// The highest surface whose top is at most `reach` above `p` and at most `depth` below it.
  const Surface* SurfaceUnder(Vec2 p, float reach = 0.3f, float depth = 1.0f) const;
  /// The shown button sending `message`, or nullptr.
  const ButtonView* Button(const std::string& message) const;
};

/// Reads the scene of `world` now.
SceneView ReadScene(World& world);

/// Whether `object` carries a component registered under `typeName`: finds the pieces of the
/// game by their content names, whatever code defines them.
bool HasComponentNamed(const GameObject& object, const std::string& typeName);

}  // namespace gb
