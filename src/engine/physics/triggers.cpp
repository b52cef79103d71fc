#include "engine/physics/triggers.h"

#include <algorithm>

#include "engine/physics/scene.h"
#include "engine/world.h"

namespace gb::detail {
namespace {

class OverlapFinder : public b2QueryCallback {
 public:
  OverlapFinder(PhysicsScene& scene, const ColliderBinding& trigger, const b2Fixture& fixture,
                std::vector<TriggerPair>& out)
      : m_scene(scene), m_trigger(trigger), m_fixture(fixture), m_out(out) {}

  bool ReportFixture(b2Fixture* other) override {
    const ColliderBinding& o = *BindingOf(other);
    // Parts of one body never trigger each other; nor does level geometry against itself.
    if (&o == &m_trigger || o.body == m_trigger.body)
      return true;
    if (!o.hasRigidbody() && !m_trigger.hasRigidbody())
      return true;
    if (!m_scene.Collides(m_trigger.layer, o.layer))
      return true;
    if (!b2TestOverlap(m_fixture.GetShape(), 0, other->GetShape(), 0,
                       m_fixture.GetBody()->GetTransform(), other->GetBody()->GetTransform()))
      return true;
    const bool first = m_trigger.id < o.id;
    const ColliderBinding& a = first ? m_trigger : o;
    const ColliderBinding& b = first ? o : m_trigger;
    m_out.push_back({a.id, b.id, a.collider, b.collider});
    return true;
  }

 private:
  PhysicsScene& m_scene;
  const ColliderBinding& m_trigger;
  const b2Fixture& m_fixture;
  std::vector<TriggerPair>& m_out;
};

// A trigger on a dynamic body: Box2D keeps a contact for every shape whose box is near it, so
// its overlaps are found among those instead of by a search of the whole tree.
void FromContacts(PhysicsScene& scene, const ColliderBinding& trigger,
                  std::vector<TriggerPair>& out) {
  for (b2ContactEdge* e = trigger.body->GetContactList(); e; e = e->next) {
    b2Contact& contact = *e->contact;
    b2Fixture* mine = contact.GetFixtureA();
    b2Fixture* other = contact.GetFixtureB();
    int mineChild = contact.GetChildIndexA(), otherChild = contact.GetChildIndexB();
    if (BindingOf(mine) != &trigger) {
      std::swap(mine, other);
      std::swap(mineChild, otherChild);
    }
    if (BindingOf(mine) != &trigger)
      continue;
    const ColliderBinding& o = *BindingOf(other);
    if (&o == &trigger || o.body == trigger.body || !scene.Collides(trigger.layer, o.layer))
      continue;
    if (!b2TestOverlap(mine->GetShape(), mineChild, other->GetShape(), otherChild,
                       mine->GetBody()->GetTransform(), other->GetBody()->GetTransform()))
      continue;
    const bool first = trigger.id < o.id;
    const ColliderBinding& a = first ? trigger : o;
    const ColliderBinding& b = first ? o : trigger;
    out.push_back({a.id, b.id, a.collider, b.collider});
  }
}

// The body a collider is part of, as the last sync found it while nothing has been re-parented
// or added since.
Rigidbody2D* CarrierOf(const Collider2D& c) {
  const ColliderBinding* b = PhysicsAccess::Binding(c);
  if (b && b->hierarchy == c.world().hierarchyVersion())
    return b->rb;
  return c.attachedRigidbody();
}

void CallOn(GameObject& object, Collider2D& other, void (Component::*hook)(Collider2D&)) {
  if (!object.activeInHierarchy())
    return;
  // A call may add components to the object: the ones present now are called.
  const size_t count = object.components().size();
  for (size_t i = 0; i < count; ++i) {
    Component& c = *object.components()[i];
    if (c.enabled())
      (c.*hook)(other);
  }
}

}  // namespace

void TriggerTracker::Find(PhysicsScene& scene, std::vector<TriggerPair>& out) {
  out.clear();
  for (const ColliderBinding* b : scene.triggers()) {
    if (!b->collider->isTrigger || b->fixtures.empty() || !b->body->IsEnabled())
      continue;
    if (b->body->GetType() == b2_dynamicBody) {
      FromContacts(scene, *b, out);
      continue;
    }
    // Box2D makes no contacts between two bodies that are not dynamic: search the tree.
    for (b2Fixture* f : b->fixtures) {
      OverlapFinder finder(scene, *b, *f, out);
      scene.box2d().QueryAABB(&finder, f->GetAABB(0));
    }
  }
  // Two triggers find each other, and capsule parts find the same collider more than once.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end(),
                        [](const TriggerPair& x, const TriggerPair& y) { return x.SameAs(y); }),
            out.end());
}

void TriggerTracker::Update(PhysicsScene& scene) {
  Find(scene, m_found);
  Update(m_found);
}

void TriggerTracker::Update(std::vector<TriggerPair>& touching) {
  m_events.clear();
  size_t i = 0, j = 0;
  while (i < m_touching.size() || j < touching.size()) {
    if (j < touching.size() && (i == m_touching.size() || touching[j] < m_touching[i])) {
      m_events.push_back({Call::Enter, touching[j].a, touching[j].b});
      ++j;
    } else if (j == touching.size() || m_touching[i] < touching[j]) {
      m_events.push_back({Call::Exit, m_touching[i].a, m_touching[i].b});
      ++i;
    } else {
      m_events.push_back({Call::Stay, touching[j].a, touching[j].b});
      ++i;
      ++j;
    }
  }
  m_touching.swap(touching);
  // Forget may clear entries while calls run.
  for (size_t k = 0; k < m_events.size(); ++k) {
    if (m_events[k].a && m_events[k].b)
      Deliver(m_events[k].call, *m_events[k].a, *m_events[k].b);
    if (m_events[k].a && m_events[k].b)
      Deliver(m_events[k].call, *m_events[k].b, *m_events[k].a);
  }
  m_events.clear();
}

void TriggerTracker::Deliver(Call call, Collider2D& self, Collider2D& other) {
  void (Component::*hook)(Collider2D&) = call == Call::Enter  ? &Component::OnTriggerEnter2D
                                         : call == Call::Stay ? &Component::OnTriggerStay2D
                                                              : &Component::OnTriggerExit2D;
  GameObject& object = self.gameObject();
  CallOn(object, other, hook);
  Rigidbody2D* rb = CarrierOf(self);
  if (rb && &rb->gameObject() != &object)
    CallOn(rb->gameObject(), other, hook);
}

void TriggerTracker::Forget(const Collider2D& c) {
  std::erase_if(m_touching, [&](const TriggerPair& p) { return p.a == &c || p.b == &c; });
  for (Event& e : m_events)
    if (e.a == &c || e.b == &c)
      e.a = e.b = nullptr;
}

}  // namespace gb::detail
