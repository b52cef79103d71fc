#include "engine/physics/triggers.h"

#include <algorithm>

#include "engine/physics/scene.h"
#include "engine/world.h"

namespace gb::detail {
namespace {

// A fixture's box where it stands now. The exact test counts shapes a hair apart as touching:
// the box is given room to spare, far more than any rounding of either test.
b2AABB SlackBox(const b2Fixture& f) {
  b2AABB box;
  f.GetShape()->ComputeAABB(&box, f.GetBody()->GetTransform(), 0);
  const b2Vec2 slack(b2_linearSlop, b2_linearSlop);
  box.lowerBound -= slack;
  box.upperBound += slack;
  return box;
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
    if (c.enabled() && (c.type().hooks & kTriggerHook))
      (c.*hook)(other);
  }
}

}  // namespace

namespace {

// A shape in the sweep: its box where it stands now (a trigger's own, with room to spare; the
// broad phase's fattened one for the others, which holds the shape as well).
struct Swept {
  b2AABB box;
  const ColliderBinding* binding;
  const b2Fixture* fixture;
  bool trigger;
};

bool Meet(const PhysicsScene& scene, const Swept& t, const Swept& o,
          std::vector<TriggerPair>& out) {
  // Parts of one body never trigger each other; nor does level geometry against itself.
  const ColliderBinding& a = *t.binding;
  const ColliderBinding& b = *o.binding;
  if (&a == &b || a.body == b.body || (!a.hasRigidbody() && !b.hasRigidbody()))
    return false;
  if (t.box.lowerBound.y > o.box.upperBound.y || o.box.lowerBound.y > t.box.upperBound.y)
    return false;
  if (!scene.Collides(a.layer, b.layer))
    return false;
  if (!b2TestOverlap(t.fixture->GetShape(), 0, o.fixture->GetShape(), 0,
                     t.fixture->GetBody()->GetTransform(), o.fixture->GetBody()->GetTransform()))
    return false;
  const bool first = a.id < b.id;
  const ColliderBinding& x = first ? a : b;
  const ColliderBinding& y = first ? b : a;
  out.push_back({x.id, y.id, x.collider, y.collider});
  return true;
}

}  // namespace

void TriggerTracker::Find(PhysicsScene& scene, std::vector<TriggerPair>& out) {
  out.clear();
  // One sweep along x of every trigger and every shape a trigger's layer meets: a side-view
  // scene lies along x, so few boxes are open at once, and nothing is searched per trigger.
  thread_local std::vector<Swept> shapes, openTriggers, openOthers;
  shapes.clear();
  unsigned met = 0;  // the layers some trigger meets
  for (const ColliderBinding* b : scene.triggers()) {
    if (!b->collider->isTrigger || b->fixtures.empty() || !b->body->IsEnabled())
      continue;
    for (int layer = 0; layer < 32; ++layer)
      if (scene.Collides(b->layer, layer))
        met |= 1u << layer;
    for (const b2Fixture* f : b->fixtures)
      shapes.push_back({SlackBox(*f), b, f, true});
  }
  if (shapes.empty())
    return;
  for (int layer = 0; layer < 32; ++layer) {
    if (!(met >> layer & 1u))
      continue;
    for (const ColliderBinding* b : scene.onLayer(layer)) {
      if (b->collider->isTrigger || b->fixtures.empty() || !b->body->IsEnabled())
        continue;
      for (const b2Fixture* f : b->fixtures)
        shapes.push_back({f->GetAABB(0), b, f, false});
    }
  }
  std::sort(shapes.begin(), shapes.end(),
            [](const Swept& a, const Swept& b) { return a.box.lowerBound.x < b.box.lowerBound.x; });
  openTriggers.clear();
  openOthers.clear();
  auto closeBefore = [](std::vector<Swept>& open, float x) {
    std::erase_if(open, [x](const Swept& s) { return s.box.upperBound.x < x; });
  };
  for (const Swept& s : shapes) {
    const float x = s.box.lowerBound.x;
    closeBefore(openTriggers, x);
    for (const Swept& t : openTriggers)
      Meet(scene, t, s, out);
    if (s.trigger) {
      closeBefore(openOthers, x);
      for (const Swept& o : openOthers)
        Meet(scene, s, o, out);
      openTriggers.push_back(s);
    } else {
      openOthers.push_back(s);
    }
  }
  // Capsule parts find the same collider more than once.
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
