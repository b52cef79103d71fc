// Overlap and ray queries against layer masks.
#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/physics/scene.h"
#include "engine/world.h"

namespace gb::Physics2D {
namespace {

using detail::BindingOf;
using detail::ColliderBinding;

// Rays longer than this (metres) are cut to it: Box2D needs a finite segment, and no level is
// this wide.
constexpr float kLongestRay = 10000;

detail::PhysicsScene* SceneOf(World& world) {
  PhysicsSystem* physics = world.service<PhysicsSystem>();
  if (!physics) {
    static bool warned = false;
    if (!warned)
      Log::Error("Physics2D: the world has no PhysicsSystem, so queries find nothing");
    warned = true;
    return nullptr;
  }
  return &physics->scene();
}

bool InMask(int mask, int layer) {
  return (static_cast<unsigned>(mask) >> layer & 1u) != 0;
}

// The collider may have been disabled, or its object deactivated, since the last tick. The
// layer is the one the last sync bound while no object has changed layer since: a miss, the
// usual case in a crowd, then reads only the binding.
bool Findable(const ColliderBinding& b, int mask, bool layersCurrent) {
  const Collider2D& c = *b.collider;
  return InMask(mask, layersCurrent ? b.layer : c.gameObject().layer()) && c.isActiveAndEnabled();
}

bool ById(const ColliderBinding* a, const ColliderBinding* b) {
  return a->id < b->id;
}

// A mask of few colliders (the hero and the gadgets an enemy looks for, a level's walls) is
// searched one collider at a time: a ray through a crowd would otherwise walk past every body
// in it. The lists are the last sync's, so only while no object has changed layer since.
constexpr size_t kFewColliders = 32;

bool FewOnLayers(const detail::PhysicsScene& scene, int mask) {
  return scene.LayersCurrent() && scene.CountOnLayers(mask) <= kFewColliders;
}

// `visit(binding, fixture)` for every fixture of a findable collider on the layers of `mask`
// that the broad phase holds (a disabled body's are out of it).
template <class Visit>
void ForEachOnLayers(const detail::PhysicsScene& scene, int mask, Visit visit) {
  for (int layer = 0; layer < 32; ++layer) {
    if (!InMask(mask, layer))
      continue;
    for (ColliderBinding* b : scene.onLayer(layer)) {
      if (!b->collider->isActiveAndEnabled())
        continue;
      for (b2Fixture* f : b->fixtures)
        if (f->GetBody()->IsEnabled())
          visit(b, f);
    }
  }
}

class CircleQuery : public b2QueryCallback {
 public:
  /// `all`: every collider found goes into found(); else only the first in creation order.
  CircleQuery(Vec2 centre, float radius, int mask, bool all, bool layersCurrent)
      : m_mask(mask), m_all(all), m_layersCurrent(layersCurrent) {
    m_circle.m_p = detail::ToB2(centre);
    m_circle.m_radius = std::max(0.0f, radius);
    m_circle.ComputeAABB(&m_box, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
  }
  const b2AABB& box() const { return m_box; }
  std::vector<ColliderBinding*>& found() { return m_found; }
  ColliderBinding* first() const { return m_first; }

  void Run(const detail::PhysicsScene& scene) {
    if (!FewOnLayers(scene, m_mask)) {
      scene.box2d().QueryAABB(this, m_box);
      return;
    }
    ForEachOnLayers(scene, m_mask, [&](ColliderBinding* b, b2Fixture* f) {
      if (b2TestOverlap(m_box, f->GetAABB(0)))
        Consider(b, f);
    });
  }

  bool ReportFixture(b2Fixture* f) override {
    ColliderBinding* b = BindingOf(f);
    if (Findable(*b, m_mask, m_layersCurrent))
      Consider(b, f);
    return true;
  }

 private:
  void Consider(ColliderBinding* b, b2Fixture* f) {
    if (!m_all && m_first && m_first->id < b->id)
      return;
    b2Transform identity;
    identity.SetIdentity();
    if (!b2TestOverlap(&m_circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform()))
      return;
    if (m_all)
      m_found.push_back(b);
    else
      m_first = b;
  }

  b2CircleShape m_circle;
  b2AABB m_box;
  int m_mask;
  bool m_all;
  bool m_layersCurrent;
  ColliderBinding* m_first = nullptr;
  std::vector<ColliderBinding*> m_found;
};

std::vector<ColliderBinding*> Overlaps(World& world, Vec2 centre, float radius, int mask) {
  detail::PhysicsScene* scene = SceneOf(world);
  if (!scene)
    return {};
  CircleQuery query(centre, radius, mask, true, scene->LayersCurrent());
  query.Run(*scene);
  std::vector<ColliderBinding*>& found = query.found();
  // Capsules are three fixtures: one collider, found once.
  std::sort(found.begin(), found.end(), ById);
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return std::move(found);
}

// One walk of the broad phase finds both the collider the ray starts inside (Box2D rays do not
// see those; the game's short detector rays do) and the nearest one it crosses. Each one found
// cuts the ray short, so the walk ends soon after the first hit.
class RayQuery {
 public:
  RayQuery(const b2BroadPhase& broadPhase, int mask, bool layersCurrent)
      : m_broadPhase(broadPhase), m_mask(mask), m_layersCurrent(layersCurrent) {}
  ColliderBinding* inside = nullptr;
  ColliderBinding* best = nullptr;
  b2Vec2 point{0, 0}, normal{0, 0};
  float fraction = 1;

  void Run(const detail::PhysicsScene& scene, const b2RayCastInput& input) {
    m_origin = input.p1;
    if (!FewOnLayers(scene, m_mask)) {
      m_broadPhase.RayCast(this, input);
      return;
    }
    ForEachOnLayers(scene, m_mask, [&](ColliderBinding* b, b2Fixture* f) {
      if (f->TestPoint(m_origin)) {
        if (!inside || b->id < inside->id)
          inside = b;
      } else if (!inside) {
        Cross(b, f, 0, input);
      }
    });
  }

  // The broad phase's call for each proxy the (clipped) ray's box touches: the new clip.
  float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
    const auto* proxy = static_cast<const b2FixtureProxy*>(m_broadPhase.GetUserData(proxyId));
    b2Fixture* f = proxy->fixture;
    ColliderBinding* b = BindingOf(f);
    if (!Findable(*b, m_mask, m_layersCurrent))
      return input.maxFraction;
    // The origin lies on every clipped ray, so every collider that holds it is visited, even
    // once the ray is cut to almost nothing.
    if (b2TestOverlap(m_broadPhase.GetFatAABB(proxyId), b2AABB{m_origin, m_origin}) &&
        f->TestPoint(m_origin)) {
      if (!inside || b->id < inside->id)
        inside = b;
      return kTiny;
    }
    if (inside)
      return input.maxFraction;
    Cross(b, f, proxy->childIndex, input);
    // A zero would end the walk before a collider holding the origin, or an equally near older
    // one, is seen.
    return best ? std::max(fraction, kTiny) : input.maxFraction;
  }

 private:
  // The nearest crossing so far, the older collider of two equally near.
  void Cross(ColliderBinding* b, b2Fixture* f, int child, const b2RayCastInput& input) {
    b2RayCastOutput out;
    if (!f->RayCast(&out, input, child))
      return;
    if (!best || out.fraction < fraction || (out.fraction == fraction && b->id < best->id)) {
      best = b;
      fraction = out.fraction;
      point = (1 - fraction) * input.p1 + fraction * input.p2;
      normal = out.normal;
    }
  }

  static constexpr float kTiny = 1e-9f;
  const b2BroadPhase& m_broadPhase;
  int m_mask;
  bool m_layersCurrent;
  b2Vec2 m_origin{0, 0};
};

}  // namespace

Collider2D* OverlapCircle(World& world, Vec2 centre, float radius, int mask) {
  detail::PhysicsScene* scene = SceneOf(world);
  if (!scene)
    return nullptr;
  CircleQuery query(centre, radius, mask, false, scene->LayersCurrent());
  query.Run(*scene);
  return query.first() ? query.first()->collider : nullptr;
}

std::vector<Collider2D*> OverlapCircleAll(World& world, Vec2 centre, float radius, int mask) {
  std::vector<Collider2D*> out;
  for (ColliderBinding* b : Overlaps(world, centre, radius, mask))
    out.push_back(b->collider);
  return out;
}

RaycastHit2D Raycast(World& world, Vec2 origin, Vec2 direction, float distance, int mask) {
  detail::PhysicsScene* scene = SceneOf(world);
  const float length = direction.Length();
  if (!scene || !(length > 0) || !(distance >= 0))
    return {};
  const Vec2 dir = direction * (1 / length);
  const b2Vec2 from = detail::ToB2(origin);
  RaycastHit2D hit;

  const float reach = std::min(distance, kLongestRay);
  // A ray of no length still finds the collider it starts inside.
  const float walk = reach > 0 ? reach : 1e-6f;
  RayQuery ray(scene->box2d().GetContactManager().m_broadPhase, mask, scene->LayersCurrent());
  b2RayCastInput input;
  input.p1 = from;
  input.p2 = detail::ToB2(origin + dir * walk);
  input.maxFraction = 1;
  ray.Run(*scene, input);
  if (ray.inside) {
    hit.collider = ray.inside->collider;
    hit.gameObject = &hit.collider->gameObject();
    hit.point = origin;
    hit.normal = dir * -1;
    return hit;
  }
  if (!ray.best || reach <= 0)
    return {};
  hit.collider = ray.best->collider;
  hit.gameObject = &hit.collider->gameObject();
  hit.point = detail::FromB2(ray.point);
  hit.normal = detail::FromB2(ray.normal);
  hit.distance = ray.fraction * reach;
  return hit;
}

void SyncTransforms(World& world) {
  if (detail::PhysicsScene* scene = SceneOf(world))
    scene->Sync();
}

Vec2 gravity(World& world) {
  PhysicsSystem* physics = world.service<PhysicsSystem>();
  return physics ? physics->gravity() : Vec2{};
}

}  // namespace gb::Physics2D
