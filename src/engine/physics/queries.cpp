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

// The collider may have been disabled, or its object deactivated, since the last tick.
bool Findable(const ColliderBinding& b, int mask) {
  const Collider2D& c = *b.collider;
  return InMask(mask, c.gameObject().layer()) && c.isActiveAndEnabled();
}

bool ById(const ColliderBinding* a, const ColliderBinding* b) {
  return a->id < b->id;
}

class CircleQuery : public b2QueryCallback {
 public:
  CircleQuery(Vec2 centre, float radius, int mask) : m_mask(mask) {
    m_circle.m_p = detail::ToB2(centre);
    m_circle.m_radius = std::max(0.0f, radius);
    m_circle.ComputeAABB(&m_box, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
  }
  const b2AABB& box() const { return m_box; }
  std::vector<ColliderBinding*>& found() { return m_found; }

  bool ReportFixture(b2Fixture* f) override {
    ColliderBinding* b = BindingOf(f);
    if (!Findable(*b, m_mask))
      return true;
    b2Transform identity;
    identity.SetIdentity();
    if (b2TestOverlap(&m_circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform()))
      m_found.push_back(b);
    return true;
  }

 private:
  b2CircleShape m_circle;
  b2AABB m_box;
  int m_mask;
  std::vector<ColliderBinding*> m_found;
};

std::vector<ColliderBinding*> Overlaps(World& world, Vec2 centre, float radius, int mask) {
  detail::PhysicsScene* scene = SceneOf(world);
  if (!scene)
    return {};
  CircleQuery query(centre, radius, mask);
  scene->box2d().QueryAABB(&query, query.box());
  std::vector<ColliderBinding*>& found = query.found();
  // Capsules are three fixtures: one collider, found once.
  std::sort(found.begin(), found.end(), ById);
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return std::move(found);
}

class RayQuery : public b2RayCastCallback {
 public:
  explicit RayQuery(int mask) : m_mask(mask) {}
  ColliderBinding* best = nullptr;
  b2Vec2 point{0, 0}, normal{0, 0};
  float fraction = 1;

  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float at) override {
    ColliderBinding* b = BindingOf(f);
    if (!Findable(*b, m_mask))
      return -1;
    if (!best || at < fraction || (at == fraction && b->id < best->id)) {
      best = b;
      point = p;
      normal = n;
      fraction = at;
    }
    return at;
  }

 private:
  int m_mask;
};

// Box2D rays do not see a shape they start inside; the game's short detector rays do.
class StartInside : public b2QueryCallback {
 public:
  StartInside(b2Vec2 origin, int mask) : m_origin(origin), m_mask(mask) {}
  ColliderBinding* best = nullptr;

  bool ReportFixture(b2Fixture* f) override {
    ColliderBinding* b = BindingOf(f);
    if (Findable(*b, m_mask) && f->TestPoint(m_origin) && (!best || b->id < best->id))
      best = b;
    return true;
  }

 private:
  b2Vec2 m_origin;
  int m_mask;
};

}  // namespace

Collider2D* OverlapCircle(World& world, Vec2 centre, float radius, int mask) {
  std::vector<ColliderBinding*> found = Overlaps(world, centre, radius, mask);
  return found.empty() ? nullptr : found.front()->collider;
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

  StartInside inside(from, mask);
  b2AABB at;
  at.lowerBound = at.upperBound = from;
  scene->box2d().QueryAABB(&inside, at);
  if (inside.best) {
    hit.collider = inside.best->collider;
    hit.gameObject = &hit.collider->gameObject();
    hit.point = origin;
    hit.normal = dir * -1;
    return hit;
  }

  const float reach = std::min(distance, kLongestRay);
  if (reach <= 0)
    return {};
  RayQuery ray(mask);
  scene->box2d().RayCast(&ray, from, detail::ToB2(origin + dir * reach));
  if (!ray.best)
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
