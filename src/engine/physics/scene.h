#pragma once
// The Box2D world of one game world and the bindings that keep its bodies in step with the
// objects. Internal to the physics code; game code sees engine/physics.h.
#include <array>
#include <map>
#include <memory>

#include "engine/physics/binding.h"
#include "engine/physics/triggers.h"

namespace gb::detail {

class PhysicsScene : public b2ContactFilter {
 public:
  PhysicsScene(World& world, b2Vec2 gravity);
  /// Leaves every component unbound (the world's objects may outlive the physics).
  ~PhysicsScene() override;

  /// Creates, moves and removes bodies and fixtures to match the objects as they are now.
  void Sync();
  /// One Box2D step of `dt` seconds; moved bodies write back to their transforms.
  void Step(float dt);
  /// Finds the trigger overlaps after a step and makes the enter, stay and exit calls.
  void RunTriggers();
  /// Drops the bodies and fixtures of an object that is going.
  void Forget(GameObject& object);

  b2World& box2d() { return m_box2d; }
  const b2World& box2d() const { return m_box2d; }
  World& world() { return m_world; }
  /// Whether every bound collider's `layer` is its object's layer now: no object has changed
  /// layer since the last sync.
  bool LayersCurrent() const;
  /// Whether the project's collision matrix lets the two layers touch.
  bool Collides(int layerA, int layerB) const;
  /// The bound colliders of a layer as the last sync saw it, in no order.
  const std::vector<ColliderBinding*>& onLayer(int layer) const {
    return m_byLayer[static_cast<size_t>(layer)];
  }
  /// How many bound colliders onLayer gives for the layers of `mask`.
  size_t CountOnLayers(int mask) const;
  /// The trigger colliders bound by the last sync.
  const std::vector<ColliderBinding*>& triggers() const { return m_triggerList; }
  /// Every bound collider, in creation order.
  const std::map<std::uint64_t, std::unique_ptr<ColliderBinding>>& colliders() const {
    return m_colliders;
  }

 private:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

  void SyncBody(Rigidbody2D& rb);
  void SyncCollider(Collider2D& c);
  BodyBinding& CreateBody(Rigidbody2D& rb, const Pose& pose);
  void ApplySettings(BodyBinding& b);
  void ApplyMass(BodyBinding& b);
  b2Body& StaticBodyFor(ColliderBinding& b);
  void RebuildFixtures(ColliderBinding& b, b2Body& carrier, BodyBinding* owner,
                       const Placement& placement);
  void DestroyFixtures(ColliderBinding& b);
  void RemoveCollider(ColliderBinding& b);
  void RemoveBody(BodyBinding& b);
  void DropUnseen();
  void Relist(ColliderBinding& b);
  void Unlist(ColliderBinding& b);
  void WriteBack(BodyBinding& b);

  World& m_world;
  b2World m_box2d;
  const std::vector<unsigned>* m_matrix = nullptr;  // nullptr: everything collides
  // By id, so every pass runs in creation order whatever the addresses.
  std::map<std::uint64_t, std::unique_ptr<BodyBinding>> m_bodies;
  std::map<std::uint64_t, std::unique_ptr<ColliderBinding>> m_colliders;
  std::array<std::vector<ColliderBinding*>, 32> m_byLayer;
  std::vector<ColliderBinding*> m_triggerList;  // so the trigger pass skips every solid one
  std::uint64_t m_nextId = 1;
  long m_tick = 0;
  std::uint64_t m_layersAt = ~std::uint64_t{0};
  TriggerTracker m_triggers;
};

/// The pose a transform gives its body: the angle of its up axis, so a rotation about y
/// (mirroring) leaves it unchanged.
Pose PoseOf(const Transform& t);
/// What PlacementOf(c, frame) is made from, without its trigonometry.
PlacementKey KeyOf(const Collider2D& c, const Pose& frame);
/// Where a collider's shape lies in the frame `frame` of the body that carries it.
Placement PlacementOf(const Collider2D& c, const Pose& frame);
/// The fixtures of a placement on a body (one, or three for a capsule).
void AddFixtures(b2Body& body, const Placement& placement, ColliderBinding& owner);

}  // namespace gb::detail
