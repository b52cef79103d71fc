/*
 * Mirrors the game's objects into a Box2D world and carries the simulated motion back to their
 * transforms. Sync brings bodies up to date first, then the colliders that hang on them, drops
 * bindings it did not meet this tick, and settles masses last. Step then advances Box2D and writes
 * moved bodies back, and RunTriggers works from the trigger and layer lists the last Sync left.
 * Two maps own the bindings; components, fixtures, layer lists and a body's parts hold plain
 * pointers to them, so removal has to clear those before the map entry goes.
 */
#include "engine/physics/scene.h"

#include <algorithm>
#include <cmath>

#include "engine/world.h"

namespace gb::detail {
namespace {

// Box2D's usual solver counts: stacks of a few bodies settle within a tick.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// A body moved in code needs waking only if, awake, it would do something: fall, drift on, or
// push what it now overlaps. A still trigger without gravity (a shot placed by hand) sleeps on,
// and Box2D keeps its contacts with awake bodies all the same.
bool MoveWakes(const b2Body& body) {
  if (body.GetType() == b2_dynamicBody && body.GetGravityScale() != 0)
    return true;
  const b2Vec2 v = body.GetLinearVelocity();
  if (v.x != 0 || v.y != 0 || body.GetAngularVelocity() != 0)
    return true;
  for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
    if (!f->IsSensor())
      return true;
  return false;
}

// The search starts at the object itself, so its own rigidbody wins over a parent's. With none on
// the way up, the collider gets a static body.
Rigidbody2D* NearestRigidbody(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (Rigidbody2D* rb = t->gameObject().GetComponent<Rigidbody2D>())
      return rb;
  return nullptr;
}

}  // namespace

// The matrix is borrowed from the world's content, not copied. Without content it stays null and
// every pair of layers collides.
PhysicsScene::PhysicsScene(World& world, b2Vec2 gravity) : m_world(world), m_box2d(gravity) {
  m_box2d.SetContactFilter(this);
  if (world.content())
    m_matrix = &world.content()->project().collides;
}

// The components must still exist here, since each one is unbound through its binding. The live
// velocity is stored on the component, where CreateBody picks it up if the object is bound again.
PhysicsScene::~PhysicsScene() {
  for (auto& [id, b] : m_colliders)
    PhysicsAccess::Binding(*b->collider) = nullptr;
  for (auto& [id, b] : m_bodies) {
    PhysicsAccess::StoredVelocity(*b->rb) = FromB2(b->body->GetLinearVelocity());
    PhysicsAccess::Binding(*b->rb) = nullptr;
  }
  // m_box2d frees every body and fixture with itself.
}

bool PhysicsScene::LayersCurrent() const {
  return m_world.layerChanges() == m_layersAt;
}

// Row layerA is read and bit layerB tested: a row of binary 101 lets its layer meet layers 0 and
// 2. Only that one row is consulted, so the answer is the same both ways round only if the matrix
// is symmetric.
bool PhysicsScene::Collides(int layerA, int layerB) const {
  if (!m_matrix || layerA < 0 || layerA >= static_cast<int>(m_matrix->size()))
    return true;
  return ((*m_matrix)[layerA] >> layerB & 1u) != 0;
}

bool PhysicsScene::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  // Box2D resolves solid contacts only. It would keep a contact for every shape near a
  // trigger, made, tested and dropped again as shots fly; TriggerTracker finds the overlaps
  // after the step itself, so none is made.
  if (a->IsSensor() || b->IsSensor())
    return false;
  return Collides(BindingOf(a)->layer, BindingOf(b)->layer);
}

// --- keeping bodies in step with the objects

void PhysicsScene::Sync() {
  // Whatever the two passes meet is stamped with this number; DropUnseen removes the rest.
  ++m_tick;
  m_triggerList.clear();
  // Bodies first: colliders of this tick attach to them.
  m_world.ForEachObjectOfType<Rigidbody2D>([this](Rigidbody2D& rb) { SyncBody(rb); });
  m_world.ForEachObjectOfType<Collider2D>([this](Collider2D& c) { SyncCollider(c); });
  DropUnseen();
  // The layer lists match the objects from here until the world's counter moves, which is what
  // LayersCurrent tests.
  m_layersAt = m_world.layerChanges();
  // Box2D recomputes a body's mass from density when fixtures come or go, so the wanted mass is
  // set once, after all such changes, those of DropUnseen included.
  for (auto& [id, b] : m_bodies)
    if (b->massDirty)
      ApplyMass(*b);
}

// The version is the cheap test and the pose the real one: mirroring an object about y raises the
// version but leaves the pose equal, and the body is then not touched.
void PhysicsScene::SyncBody(Rigidbody2D& rb) {
  const Transform& t = rb.transform();
  BodyBinding* b = PhysicsAccess::Binding(rb);
  if (!b) {
    b = &CreateBody(rb, PoseOf(t));
    b->version = t.version();
  } else if (t.version() != b->version) {
    b->version = t.version();
    const Pose pose = PoseOf(t);
    if (!(pose == b->pose)) {
      // Moved in code since the last tick: a teleport that keeps the velocity.
      b->body->SetTransform(b2Vec2(pose.p.x, pose.p.y), pose.angle);
      if (MoveWakes(*b->body))
        b->body->SetAwake(true);
      b->pose = pose;
    }
  }
  ApplySettings(*b);
  b->seen = m_tick;
}

BodyBinding& PhysicsScene::CreateBody(Rigidbody2D& rb, const Pose& pose) {
  auto owned = std::make_unique<BodyBinding>();
  BodyBinding& b = *owned;
  b.rb = &rb;
  // Bodies and colliders draw ids from one rising counter, which makes map order creation order.
  b.id = m_nextId++;
  b.pose = pose;
  b2BodyDef def;
  def.type = rb.isKinematic ? b2_kinematicBody : b2_dynamicBody;
  def.position = pose.p;
  def.angle = pose.angle;
  def.linearVelocity = ToB2(PhysicsAccess::StoredVelocity(rb));
  def.gravityScale = rb.gravityScale;
  def.linearDamping = std::max(0.0f, rb.linearDrag);
  def.fixedRotation = rb.fixedRotation;
  def.enabled = rb.enabled();
  b.body = m_box2d.CreateBody(&def);
  // A force asked for while there was no body waits on the component. It is cleared once applied
  // so that a later body does not get it again.
  Vec2& force = PhysicsAccess::PendingForce(rb);
  if (!(force == Vec2{})) {
    b.body->ApplyForceToCenter(ToB2(force), true);
    force = {};
  }
  PhysicsAccess::Binding(rb) = &b;
  m_bodies.emplace(b.id, std::move(owned));
  return b;
}

void PhysicsScene::ApplySettings(BodyBinding& b) {
  const Rigidbody2D& rb = *b.rb;
  b2Body& body = *b.body;
  const b2BodyType type = rb.isKinematic ? b2_kinematicBody : b2_dynamicBody;
  // Box2D resets the mass whenever the type or rotation lock changes.
  if (body.GetType() != type) {
    body.SetType(type);
    b.massDirty = true;
  }
  if (body.IsFixedRotation() != rb.fixedRotation) {
    body.SetFixedRotation(rb.fixedRotation);
    b.massDirty = true;
  }
  // A sleeping body would not feel the new gravity. Waking it only on a change still lets resting
  // bodies fall asleep.
  if (body.GetGravityScale() != rb.gravityScale) {
    body.SetGravityScale(rb.gravityScale);
    body.SetAwake(true);
  }
  const float drag = std::max(0.0f, rb.linearDrag);
  if (body.GetLinearDamping() != drag)
    body.SetLinearDamping(drag);
  // The exact comparison settles because SetMassData stores the very value given. A mass of zero
  // or less leaves the one Box2D derived from the fixtures.
  if (type == b2_dynamicBody && rb.mass > 0 && body.GetMass() != rb.mass)
    b.massDirty = true;
  if (body.IsEnabled() != rb.enabled())
    body.SetEnabled(rb.enabled());
}

void PhysicsScene::ApplyMass(BodyBinding& b) {
  b.massDirty = false;
  if (b.body->GetType() != b2_dynamicBody || b.rb->mass <= 0)
    return;
  // Inertia is scaled with the mass so the body turns as its shape suggests: fixtures giving mass
  // 4 and inertia 2, with a wanted mass of 10, end at inertia 5. The centre of mass stays where
  // the fixtures put it.
  b2MassData data;
  b.body->GetMassData(&data);
  if (data.mass > 0)
    data.I *= b.rb->mass / data.mass;
  data.mass = b.rb->mass;
  b.body->SetMassData(&data);
}

void PhysicsScene::SyncCollider(Collider2D& c) {
  ColliderBinding* b = PhysicsAccess::Binding(c);
  if (!c.enabled()) {
    if (b)
      RemoveCollider(*b);
    return;
  }
  if (!b) {
    auto owned = std::make_unique<ColliderBinding>();
    b = owned.get();
    b->collider = &c;
    b->id = m_nextId++;
    b->layer = c.gameObject().layer();
    PhysicsAccess::Binding(c) = b;
    m_colliders.emplace(b->id, std::move(owned));
  }
  b->seen = m_tick;

  // The climb to the nearest rigidbody is repeated only when the hierarchy changes. The trigger
  // code compares the same stamp before it relies on rb.
  if (b->hierarchy != m_world.hierarchyVersion()) {
    b->rb = NearestRigidbody(c.gameObject());
    b->hierarchy = m_world.hierarchyVersion();
  }
  // A rigidbody that has no body at the moment counts as none, and the collider stands on a static
  // body instead.
  BodyBinding* owner = b->rb ? PhysicsAccess::Binding(*b->rb) : nullptr;
  // Fixtures go first: destroying the body would free them and leave stale pointers in the
  // binding.
  if (owner && b->staticBody) {
    DestroyFixtures(*b);
    m_box2d.DestroyBody(b->staticBody);
    b->staticBody = nullptr;
  }
  b2Body& carrier = owner ? *owner->body : StaticBodyFor(*b);
  const Pose& frame = owner ? owner->pose : b->staticPose;
  const PlacementKey key = KeyOf(c, frame);
  // An empty fixture list means RemoveBody stripped the collider, so it has to be built again even
  // if carrier and key look unchanged.
  const bool same = b->body == &carrier && b->owner == owner && !b->fixtures.empty();
  if (!same || !(key == b->key)) {
    // The key is refreshed even when the fixtures stay, but the placement is not. Drift is thus
    // measured from what was built: three steps of 0.000004 m make 0.000012, past the 0.00001 that
    // Near allows, and the third one rebuilds.
    b->key = key;
    const Placement placement = PlacementOf(c, frame);
    if (!same || !placement.Near(b->placement))
      RebuildFixtures(*b, carrier, owner, placement);
  }
  // ShouldCollide reads the binding's layer, but Box2D asks again about existing contacts only
  // after Refilter.
  if (b->layer != c.gameObject().layer()) {
    b->layer = c.gameObject().layer();
    for (b2Fixture* f : b->fixtures)
      f->Refilter();
  }
  // RebuildFixtures may already have updated the layer, so the list is checked against its own
  // record.
  if (b->listedLayer != b->layer)
    Relist(*b);
  if (c.isTrigger)
    m_triggerList.push_back(b);
}

size_t PhysicsScene::CountOnLayers(int mask) const {
  size_t n = 0;
  for (int layer = 0; layer < 32; ++layer)
    if (static_cast<unsigned>(mask) >> layer & 1u)
      n += m_byLayer[static_cast<size_t>(layer)].size();
  return n;
}

// A layer outside 0 to 31 leaves the collider in no list, so searches that go through the lists do
// not meet it.
void PhysicsScene::Relist(ColliderBinding& b) {
  Unlist(b);
  if (b.layer < 0 || b.layer >= 32)
    return;
  std::vector<ColliderBinding*>& list = m_byLayer[static_cast<size_t>(b.layer)];
  b.listedLayer = b.layer;
  b.listSlot = static_cast<int>(list.size());
  list.push_back(&b);
}

// The last entry fills the gap, which is why the lists have no order: removing A from A, B, C
// gives C, B, and C's slot becomes 0. When b is itself last it is written over itself, so its slot
// is reset only at the end.
void PhysicsScene::Unlist(ColliderBinding& b) {
  if (b.listedLayer < 0)
    return;
  std::vector<ColliderBinding*>& list = m_byLayer[static_cast<size_t>(b.listedLayer)];
  ColliderBinding* last = list.back();
  list[static_cast<size_t>(b.listSlot)] = last;
  last->listSlot = b.listSlot;
  list.pop_back();
  b.listedLayer = b.listSlot = -1;
}

b2Body& PhysicsScene::StaticBodyFor(ColliderBinding& b) {
  const Transform& t = b.collider->transform();
  if (b.staticBody && t.version() == b.staticVersion)
    return *b.staticBody;
  b.staticVersion = t.version();
  const Pose pose = PoseOf(t);
  if (!b.staticBody) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = pose.p;
    def.angle = pose.angle;
    b.staticBody = m_box2d.CreateBody(&def);
  } else if (!(pose == b.staticPose)) {
    b.staticBody->SetTransform(pose.p, pose.angle);
    // What rested on it would sleep on in the air.
    for (b2ContactEdge* e = b.staticBody->GetContactList(); e; e = e->next)
      e->other->SetAwake(true);
  }
  // This pose is also the frame the placement is measured in, so a wall that only moves or turns
  // keeps its fixtures.
  b.staticPose = pose;
  return *b.staticBody;
}

// The old fixtures are destroyed before body and owner are overwritten, because DestroyFixtures
// needs the old owner to leave its parts list.
void PhysicsScene::RebuildFixtures(ColliderBinding& b, b2Body& carrier, BodyBinding* owner,
                                   const Placement& placement) {
  DestroyFixtures(b);
  b.body = &carrier;
  b.owner = owner;
  b.placement = placement;
  b.layer = b.collider->gameObject().layer();
  AddFixtures(carrier, placement, b);
  if (owner) {
    owner->parts.push_back(&b);
    owner->massDirty = true;
  }
}

// The carrying body must still exist. The collider stays bound and keeps any static body, and a
// second call does nothing.
void PhysicsScene::DestroyFixtures(ColliderBinding& b) {
  for (b2Fixture* f : b.fixtures)
    f->GetBody()->DestroyFixture(f);
  b.fixtures.clear();
  if (b.owner) {
    std::erase(b.owner->parts, &b);
    b.owner->massDirty = true;
  }
  b.owner = nullptr;
  b.body = nullptr;
}

// The binding is freed by the last line, so b must not be used after this call.
void PhysicsScene::RemoveCollider(ColliderBinding& b) {
  std::erase(m_triggerList, &b);
  Unlist(b);
  DestroyFixtures(b);
  if (b.staticBody)
    m_box2d.DestroyBody(b.staticBody);
  PhysicsAccess::Binding(*b.collider) = nullptr;
  m_colliders.erase(b.id);
}

// Each DestroyFixtures call takes its collider out of parts, which ends the loop. Those colliders
// stay bound without fixtures, and the next Sync that meets them enabled gives them new ones.
void PhysicsScene::RemoveBody(BodyBinding& b) {
  while (!b.parts.empty())
    DestroyFixtures(*b.parts.back());
  // Kept for when the object comes back.
  PhysicsAccess::StoredVelocity(*b.rb) = FromB2(b.body->GetLinearVelocity());
  m_box2d.DestroyBody(b.body);
  PhysicsAccess::Binding(*b.rb) = nullptr;
  m_bodies.erase(b.id);
}

void PhysicsScene::DropUnseen() {
  // Not found by this tick's search: the object has gone inactive.
  std::vector<ColliderBinding*> colliders;
  // Collected first, since removal erases from the map being walked.
  for (auto& [id, b] : m_colliders)
    if (b->seen != m_tick)
      colliders.push_back(b.get());
  for (ColliderBinding* b : colliders)
    RemoveCollider(*b);
  std::vector<BodyBinding*> bodies;
  for (auto& [id, b] : m_bodies)
    if (b->seen != m_tick)
      bodies.push_back(b.get());
  for (BodyBinding* b : bodies)
    RemoveBody(*b);
}

// The trigger tracker is told even when there is no binding, because a collider disabled earlier
// may still be in a remembered pair. Components may come in either order: RemoveBody leaves
// colliders that RemoveCollider can still take.
void PhysicsScene::Forget(GameObject& object) {
  for (const auto& component : object.components()) {
    if (auto* c = dynamic_cast<Collider2D*>(component.get())) {
      m_triggers.Forget(*c);
      if (ColliderBinding* b = PhysicsAccess::Binding(*c))
        RemoveCollider(*b);
    } else if (auto* rb = dynamic_cast<Rigidbody2D*>(component.get())) {
      if (BodyBinding* b = PhysicsAccess::Binding(*rb))
        RemoveBody(*b);
    }
  }
}

// --- the step

void PhysicsScene::Step(float dt) {
  m_box2d.Step(dt, kVelocityIterations, kPositionIterations);
  for (auto& [id, b] : m_bodies)
    WriteBack(*b);
}

void PhysicsScene::WriteBack(BodyBinding& b) {
  const b2Body& body = *b.body;
  if (!body.IsEnabled() || !body.IsAwake())
    return;
  const b2Vec2 p = body.GetPosition();
  const bool turned = !b.rb->fixedRotation && body.GetAngle() != b.pose.angle;
  if (p.x == b.pose.p.x && p.y == b.pose.p.y && !turned)
    return;
  Transform& t = b.rb->transform();
  // Box2D knows nothing of depth, so z is kept.
  t.SetPosition({p.x, p.y, t.position().z});
  if (turned) {
    // A mirrored object turns the other way about z for the same turn on screen.
    Vec3 euler = t.eulerAngles();
    euler.z = body.GetAngle() * 180.0f / b2_pi;
    t.SetEulerAngles(euler);
    // The turn is checked by reading it back: for a body at 30 degrees, a mirrored object reads
    // -30 and z is negated. The remainder ignores full turns, so 370 against 10 counts as equal.
    if (std::fabs(std::remainder(PoseOf(t).angle - body.GetAngle(), 2 * b2_pi)) > 1e-3f) {
      euler.z = -euler.z;
      t.SetEulerAngles(euler);
    }
  }
  // What the transform reads back, so the next tick sees no teleport.
  b.pose = PoseOf(t);
  b.version = t.version();
}

void PhysicsScene::RunTriggers() {
  // Handlers run inside this call and may lead to Forget, which blanks the pending events of a
  // collider that goes.
  m_triggers.Update(*this);
}

}  // namespace gb::detail
