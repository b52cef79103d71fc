#pragma once
// What the physics system keeps for each Rigidbody2D and Collider2D: its Box2D objects and the
// values they were made from, so a tick only touches Box2D for what changed.
#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

#include "engine/physics.h"

namespace gb::detail {

/// A collider's shape in its object's own axes (metres, before the transform).
struct LocalShape {
  enum class Kind { Box, Circle, Capsule };
  Kind kind = Kind::Box;
  Vec2 centre;
  /// Half the width and height; a circle's radius in both.
  Vec2 half;
  /// Capsules: round ends at the top and bottom.
  bool vertical = true;
  bool operator==(const LocalShape&) const = default;
};

/// Everything a collider's placement is made from; an unchanged key needs no new placement.
struct PlacementKey {
  LocalShape shape;
  bool trigger = false;
  float friction = 0;
  Mat3 linear;      // the collider object's rotation and scale
  Vec2 offset;      // the collider object's position from the body's
  float angle = 0;  // the body's
  bool operator==(const PlacementKey&) const = default;
};

/// A collider's shape in the frame of the body that carries it, as Box2D takes it.
struct Placement {
  LocalShape::Kind kind = LocalShape::Kind::Box;
  b2Vec2 centre{0, 0};
  /// Radians; boxes and capsules are kept within [-pi/2, pi/2) since they look the same turned
  /// half way round, so mirroring a centred shape costs no rebuild.
  float angle = 0;
  /// Box: half extents. Circle: hx is the radius. Capsule: hx is half the straight part along
  /// `angle`, hy the radius.
  float hx = 0, hy = 0;
  bool trigger = false;
  float friction = 0;

  /// Equal within rounding: transforms read back slightly off what was written.
  bool Near(const Placement& o) const;
};

/// Where a transform puts a body: position in metres, angle in radians.
struct Pose {
  b2Vec2 p{0, 0};
  float angle = 0;
  bool operator==(const Pose& o) const { return p.x == o.p.x && p.y == o.p.y && angle == o.angle; }
};

struct ColliderBinding;

struct BodyBinding {
  Rigidbody2D* rb = nullptr;
  std::uint64_t id = 0;  // creation order: results and removals follow it, for repeatable runs
  b2Body* body = nullptr;
  Pose pose;                  // as last read from or written to the transform
  std::uint64_t version = 0;  // the transform's version when `pose` was taken
  bool massDirty = true;
  long seen = 0;
  std::vector<ColliderBinding*> parts;
};

struct ColliderBinding {
  Collider2D* collider = nullptr;
  std::uint64_t id = 0;
  BodyBinding* owner = nullptr;  // nullptr: static geometry on staticBody
  b2Body* body = nullptr;        // the body its fixtures are on
  b2Body* staticBody = nullptr;
  Pose staticPose;
  std::uint64_t staticVersion = 0;  // the transform's version when `staticPose` was taken
  // The Rigidbody2D found for it, as of the world's hierarchy version `hierarchy`.
  Rigidbody2D* rb = nullptr;
  std::uint64_t hierarchy = ~std::uint64_t{0};
  PlacementKey key;
  std::vector<b2Fixture*> fixtures;  // three for a capsule: two circles and a box
  Placement placement;
  int layer = 0;
  // Where it stands in the scene's list of its layer's colliders (-1: in none).
  int listedLayer = -1;
  int listSlot = -1;
  long seen = 0;

  bool hasRigidbody() const { return owner != nullptr; }
};

/// The private side of the components, for the physics code only.
struct PhysicsAccess {
  static ColliderBinding*& Binding(Collider2D& c) { return c.m_binding; }
  static ColliderBinding* Binding(const Collider2D& c) { return c.m_binding; }
  static BodyBinding*& Binding(Rigidbody2D& rb) { return rb.m_binding; }
  static void Describe(const Collider2D& c, LocalShape& shape) { c.Describe(shape); }
  static Vec2& StoredVelocity(Rigidbody2D& rb) { return rb.m_velocity; }
  static Vec2& PendingForce(Rigidbody2D& rb) { return rb.m_force; }
};

/// The collider a fixture belongs to.
inline ColliderBinding* BindingOf(b2Fixture* f) {
  return reinterpret_cast<ColliderBinding*>(f->GetUserData().pointer);
}

inline b2Vec2 ToB2(Vec2 v) {
  return {v.x, v.y};
}
inline Vec2 FromB2(b2Vec2 v) {
  return {v.x, v.y};
}

}  // namespace gb::detail
