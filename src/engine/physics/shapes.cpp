// Collider shapes: from a component's size and its object's transform to Box2D fixtures.
#include <algorithm>
#include <cmath>

#include "engine/physics/scene.h"

namespace gb::detail {
namespace {

constexpr float kPi = 3.14159265358979f;
// Transforms read back within this of what was written (metres, radians).
constexpr float kRounding = 1e-5f;
// Box2D cannot take shapes thinner than its contact slop.
constexpr float kThinnest = b2_linearSlop;

float Length(b2Vec2 v) {
  return v.Length();
}

// The angle of an axis; from the other axis when this one has no length (a half turn out
// does not matter to the symmetric shapes that use it).
float AxisAngle(b2Vec2 axis, b2Vec2 other) {
  if (Length(axis) > 1e-6f)
    return std::atan2(axis.y, axis.x);
  if (Length(other) > 1e-6f)
    return std::atan2(other.y, other.x) - kPi / 2;
  return 0;
}

// Boxes and capsules look the same turned half way round: [-pi/2, pi/2).
float HalfTurn(float angle) {
  float a = std::remainder(angle, kPi);
  return a >= kPi / 2 ? a - kPi : a;
}

bool Close(float a, float b) {
  return std::fabs(a - b) <= kRounding;
}

}  // namespace

bool Placement::Near(const Placement& o) const {
  if (kind != o.kind || trigger != o.trigger || friction != o.friction)
    return false;
  if (!Close(centre.x, o.centre.x) || !Close(centre.y, o.centre.y) || !Close(hx, o.hx) ||
      !Close(hy, o.hy))
    return false;
  return kind == LocalShape::Kind::Circle ||
         std::fabs(std::remainder(angle - o.angle, kPi)) <= kRounding;
}

Pose PoseOf(const Transform& t) {
  const Vec3 position = t.position();
  const Vec3 up = t.up();
  return {{position.x, position.y}, std::remainder(std::atan2(up.y, up.x) - kPi / 2, 2 * kPi)};
}

PlacementKey KeyOf(const Collider2D& c, const Pose& frame) {
  PlacementKey k;
  PhysicsAccess::Describe(c, k.shape);
  k.trigger = c.isTrigger;
  k.friction = c.friction;
  const Transform& t = c.transform();
  k.linear = t.worldLinear();
  const Vec3 at = t.position();
  k.offset = {at.x - frame.p.x, at.y - frame.p.y};
  k.angle = frame.angle;
  return k;
}

Placement PlacementOf(const Collider2D& c, const Pose& frame) {
  LocalShape s;
  PhysicsAccess::Describe(c, s);
  const Transform& t = c.transform();
  const Mat3 linear = t.worldLinear();
  const Vec3 centre = t.TransformPoint(Vec3(s.centre.x, s.centre.y, 0));
  const Vec3 ax = linear * Vec3(s.half.x, 0, 0);
  const Vec3 ay = linear * Vec3(0, s.half.y, 0);

  const b2Rot q(frame.angle);
  const b2Vec2 x = b2MulT(q, b2Vec2(ax.x, ax.y));
  const b2Vec2 y = b2MulT(q, b2Vec2(ay.x, ay.y));

  Placement p;
  p.kind = s.kind;
  p.centre = b2MulT(q, b2Vec2(centre.x, centre.y) - frame.p);
  p.trigger = c.isTrigger;
  p.friction = std::max(0.0f, c.friction);
  switch (s.kind) {
    case LocalShape::Kind::Box:
      p.hx = std::max(Length(x), kThinnest);
      p.hy = std::max(Length(y), kThinnest);
      p.angle = HalfTurn(AxisAngle(x, y));
      break;
    case LocalShape::Kind::Circle:
      p.hx = std::max({Length(x), Length(y), kThinnest});
      break;
    case LocalShape::Kind::Capsule: {
      const b2Vec2 along = s.vertical ? y : x;
      const b2Vec2 across = s.vertical ? x : y;
      p.hy = std::max(Length(across), kThinnest);
      p.hx = std::max(0.0f, Length(along) - p.hy);
      p.angle = HalfTurn(AxisAngle(along, across));
      break;
    }
  }
  return p;
}

void AddFixtures(b2Body& body, const Placement& p, ColliderBinding& owner) {
  b2FixtureDef def;
  def.friction = p.friction;
  def.isSensor = p.trigger;
  def.density = 1;  // the body's mass is set from Rigidbody2D::mass afterwards
  def.userData.pointer = reinterpret_cast<uintptr_t>(&owner);
  auto add = [&](const b2Shape& shape) {
    def.shape = &shape;
    owner.fixtures.push_back(body.CreateFixture(&def));
  };
  auto circle = [&](b2Vec2 centre, float radius) {
    b2CircleShape shape;
    shape.m_p = centre;
    shape.m_radius = radius;
    add(shape);
  };
  switch (p.kind) {
    case LocalShape::Kind::Box: {
      b2PolygonShape shape;
      shape.SetAsBox(p.hx, p.hy, p.centre, p.angle);
      add(shape);
      break;
    }
    case LocalShape::Kind::Circle:
      circle(p.centre, p.hx);
      break;
    case LocalShape::Kind::Capsule: {
      if (p.hx <= kThinnest) {
        circle(p.centre, p.hy);
        break;
      }
      const b2Vec2 dir(std::cos(p.angle), std::sin(p.angle));
      b2PolygonShape middle;
      middle.SetAsBox(p.hx, p.hy, p.centre, p.angle);
      add(middle);
      circle(p.centre + p.hx * dir, p.hy);
      circle(p.centre - p.hx * dir, p.hy);
      break;
    }
  }
}

}  // namespace gb::detail
