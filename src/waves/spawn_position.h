#pragma once
// One spawn place of an area: picks the first free point among three candidates (its own
// position, then two more), so that a new enemy is not dropped onto something already there.
#include <string>
#include <vector>

#include "engine/object.h"

class EnemySpawnEffect;

class SpawnPosition : public gb::Component {
 public:
  /// Second and third candidate points; the first is this object's own position.
  gb::Handle<gb::GameObject> position2;
  gb::Handle<gb::GameObject> position3;
  /// Radius of the occupancy test around each candidate, in metres.
  float checkRadius = 0.5f;
  /// Result of the last pick: a free point was found.
  bool weGotPosition = false;
  /// The point of the last successful pick; a failed pick leaves it as it was.
  gb::Handle<gb::GameObject> assignedPosition;
  /// Layers whose colliders make a candidate occupied.
  gb::LayerMask intruders;
  /// The level's solid layers: a candidate must stand on them, not inside them (content check).
  gb::LayerMask whatIsGround;

  /// Picks the first free candidate; the outcome is left in weGotPosition and assignedPosition.
  void PositionPicker();
  /// Keeps `point` taken until `effect` has placed its enemy or is gone: the enemy's collider
  /// only occupies the point once it exists, and a second spawn must not pick it before that.
  void Reserve(gb::GameObject* point, EnemySpawnEffect* effect);
  /// What is wrong with where the candidates stand in a loaded scene: inside the level's
  /// solid, hanging over the surface below, or crowding another place's candidate. Empty
  /// outside a scene (a template alone has no level to stand on).
  std::vector<std::string> PlacementProblems() const;

  /// Highest a candidate may hang over the surface below it, metres.
  static constexpr float kMostAboveSurface = 0.3f;
  /// Nearest two places' candidates may stand, metres.
  static constexpr float kLeastApart = 1.0f;

 private:
  bool Free(gb::GameObject& point);

  struct Reservation {
    gb::Handle<gb::GameObject> point;
    gb::Handle<EnemySpawnEffect> effect;
  };
  std::vector<Reservation> m_reserved;
};
