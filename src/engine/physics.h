#pragma once
// 2D physics on Box2D: rigid bodies, colliders, trigger calls and queries against layer masks.
// One unit is one metre; the world is the x-y plane and a body ignores rotation about y, so an
// object mirrored by the rotation (0, -180, 0) keeps its body and mirrors its collider offsets.
//
// Bodies follow the objects, once per physics tick, just before the Box2D step:
//   - an object with a Rigidbody2D is a dynamic or kinematic body; colliders on it and on child
//     objects without a Rigidbody2D of their own are its parts;
//   - a collider with no Rigidbody2D on its object or a parent is static level geometry;
//   - moving a transform in code moves its body there (a teleport that keeps the velocity);
//   - after the step, bodies that moved write their position back to the transform;
//   - a disabled collider, or one on an inactive object, has no contacts and is not found.
// Queries see the bodies as of the last physics tick (Physics2D::SyncTransforms brings in what
// was created or moved since).
#include <limits>
#include <memory>
#include <vector>

#include "engine/object.h"
#include "engine/system.h"

namespace gb {

class Rigidbody2D;
class World;

namespace detail {
struct BodyBinding;
struct ColliderBinding;
struct LocalShape;
struct PhysicsAccess;
class PhysicsScene;
}  // namespace detail

/// The base of the 2D colliders. Component::enabled is the collider's enabled flag.
class Collider2D : public Component {
 public:
  /// A trigger passes through other colliders and reports them with OnTriggerEnter2D, then
  /// OnTriggerStay2D on every following physics tick while they overlap, then OnTriggerExit2D.
  /// The calls go to the components of both objects (and of the object of a Rigidbody2D that
  /// carries a collider of a child). Two colliders without any Rigidbody2D never trigger.
  bool isTrigger = false;
  /// Centre of the shape in the object's own axes, in metres; it mirrors with the object.
  Vec2 offset;
  /// Friction of solid contacts, 0 (ice) and up; Box2D mixes two colliders' values.
  float friction = 0.4f;

  /// The Rigidbody2D that carries this collider (on this object or a parent); nullptr for
  /// static geometry.
  Rigidbody2D* attachedRigidbody() const;

 private:
  friend struct detail::PhysicsAccess;
  /// The shape in the object's own axes, before its transform.
  virtual void Describe(detail::LocalShape& shape) const = 0;
  detail::ColliderBinding* m_binding = nullptr;  // owned by the physics system
};

class BoxCollider2D : public Collider2D {
 public:
  /// Width and height in metres, before the object's scale.
  Vec2 size{1, 1};

 private:
  void Describe(detail::LocalShape& shape) const override;
};

class CircleCollider2D : public Collider2D {
 public:
  /// Metres, before the object's scale (the larger of its x and y).
  float radius = 0.5f;

 private:
  void Describe(detail::LocalShape& shape) const override;
};

/// A rectangle with round ends: the radius is half the narrow side. A capsule whose long side
/// is not longer than its narrow side is a circle.
class CapsuleCollider2D : public Collider2D {
 public:
  /// Width and height in metres, before the object's scale.
  Vec2 size{0.5f, 1};
  /// True: the round ends are at the top and bottom; false: at the left and right.
  bool vertical = true;

 private:
  void Describe(detail::LocalShape& shape) const override;
};

/// Makes its object a moving body. Component::enabled off takes the body out of the simulation
/// (no contacts, not found) until it is enabled again.
class Rigidbody2D : public Component {
 public:
  /// Kinematic bodies move only by their velocity or their transform: nothing pushes them and
  /// gravity does not pull them. Changing it takes effect at the next physics tick.
  bool isKinematic = false;
  /// Multiplies the world's gravity for this body.
  float gravityScale = 1;
  /// Kilograms; impulses and pushes depend on it.
  float mass = 1;
  /// Slows the body by this fraction of its speed per second (air drag).
  float linearDrag = 0;
  /// Keeps the body upright, as side-view characters want.
  bool fixedRotation = true;

  /// Metres per second.
  Vec2 velocity() const;
  /// Replaces both components of the velocity; before the body exists it is kept for it.
  void SetVelocity(Vec2 metresPerSecond);
  /// An instant change of momentum, in newton seconds (a jump or a knock-back).
  void AddImpulse(Vec2 newtonSeconds);
  /// A force in newtons for the next physics step only (call it every physics tick).
  void AddForce(Vec2 newtons);

 private:
  friend struct detail::PhysicsAccess;
  detail::BodyBinding* m_binding = nullptr;  // owned by the physics system
  Vec2 m_velocity;                           // while there is no body
  Vec2 m_force;
};

/// A ray's first contact. Like every query result it is for this frame: keep handles, not it.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  GameObject* gameObject = nullptr;
  /// World position of the contact, in metres.
  Vec2 point;
  /// Unit normal of the surface hit; a ray that starts inside a collider gets the reverse of
  /// its direction.
  Vec2 normal;
  /// Metres from the ray's origin to `point`; 0 when the ray starts inside the collider.
  float distance = 0;

  explicit operator bool() const { return collider != nullptr; }
};

/// Queries of the physics world. A mask is an int with bit n set for layer n; queries find
/// trigger colliders too, never disabled colliders or colliders of inactive objects.
namespace Physics2D {

inline constexpr int kAllLayers = -1;

/// The first collider (in creation order) that overlaps the circle; nullptr when none does.
Collider2D* OverlapCircle(World& world, Vec2 centre, float radius, int mask = kAllLayers);
/// Every collider that overlaps the circle, each once, in creation order.
std::vector<Collider2D*> OverlapCircleAll(World& world, Vec2 centre, float radius,
                                          int mask = kAllLayers);
/// The nearest collider along the ray; `direction` need not be unit length; `distance` is in
/// metres. A ray that starts inside a collider hits it at its origin.
RaycastHit2D Raycast(World& world, Vec2 origin, Vec2 direction,
                     float distance = std::numeric_limits<float>::infinity(),
                     int mask = kAllLayers);
/// Brings bodies up to date with the objects now, instead of at the next physics tick (an
/// object created or moved this frame that a query must see). Not inside a trigger call.
void SyncTransforms(World& world);
/// The world's gravity in metres per second squared.
Vec2 gravity(World& world);

}  // namespace Physics2D

/// The physics service of one world: its Box2D world, the bodies of its objects and the
/// trigger calls. Create it right after the world and let it go before the world:
///   World world(&content);
///   PhysicsSystem physics(world);  // adds itself as the world's system and service
/// Gravity is project.json's "gravity": [x, y] in m/s², (0, -9.81) when the key is missing.
class PhysicsSystem : public System {
 public:
  explicit PhysicsSystem(World& world);
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  void PhysicsStep(World& world, float dt) override;
  void ObjectDestroyed(GameObject& object) override;

  Vec2 gravity() const;
  void SetGravity(Vec2 metresPerSecondSquared);

  /// The Box2D side, for the engine's own physics code.
  detail::PhysicsScene& scene() { return *m_scene; }

 private:
  World& m_world;
  std::unique_ptr<detail::PhysicsScene> m_scene;
};

}  // namespace gb
