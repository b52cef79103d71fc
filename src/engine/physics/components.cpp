// The physics components: shapes of the colliders, the rigid body's velocity and pushes, and
// their registrations for scene files.
#include "engine/physics/binding.h"

namespace gb {

using detail::LocalShape;

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // The walk starts at the collider's own object, so the nearest Rigidbody2D wins over one further
  // up. A disabled Rigidbody2D still counts, since enabled is not checked.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (Rigidbody2D* rb = t->gameObject().GetComponent<Rigidbody2D>())
      return rb;
  return nullptr;
}

void BoxCollider2D::Describe(LocalShape& shape) const {
  shape.kind = LocalShape::Kind::Box;
  shape.centre = offset;
  // Halved but not scaled: the default size {1, 1} gives {0.5, 0.5}, and the object's scale is
  // left to the placement.
  shape.half = size * 0.5f;
}

void CircleCollider2D::Describe(LocalShape& shape) const {
  shape.kind = LocalShape::Kind::Circle;
  shape.centre = offset;
  shape.half = {radius, radius};
}

void CapsuleCollider2D::Describe(LocalShape& shape) const {
  shape.kind = LocalShape::Kind::Capsule;
  shape.centre = offset;
  // The default size {0.5, 1} gives {0.25, 0.5}; the smaller half is the radius of the round ends.
  shape.half = size * 0.5f;
  shape.vertical = vertical;
}

Vec2 Rigidbody2D::velocity() const {
  // A set binding must already have its body, as it is used here without a check.
  return m_binding ? detail::FromB2(m_binding->body->GetLinearVelocity()) : m_velocity;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  if (m_binding) {
    m_binding->body->SetLinearVelocity(detail::ToB2(v));
    // Box2D wakes a body by itself only for a nonzero velocity, so this covers setting zero too.
    m_binding->body->SetAwake(true);
  } else {
    m_velocity = v;
  }
}

void Rigidbody2D::AddImpulse(Vec2 impulse) {
  // Without a body the impulse becomes stored velocity: 6 newton seconds on a mass of 2 add 3 m/s.
  // The mass test also keeps the division from zero.
  if (m_binding)
    m_binding->body->ApplyLinearImpulseToCenter(detail::ToB2(impulse), true);
  else if (!isKinematic && mass > 0)
    m_velocity = m_velocity + impulse * (1 / mass);
}

void Rigidbody2D::AddForce(Vec2 force) {
  // Calls made before the body exists add up: {10, 0} then {0, 5} leave {10, 5} pending.
  if (m_binding)
    m_binding->body->ApplyForceToCenter(detail::ToB2(force), true);
  else
    m_force = m_force + force;
}

}  // namespace gb

using gb::BoxCollider2D;
using gb::CapsuleCollider2D;
using gb::CircleCollider2D;
using gb::Collider2D;
using gb::Rigidbody2D;

// Collider2D is abstract; it is registered so that the three shapes can name it as their base.
GB_REFLECT(Collider2D) {
  gb::Reflect<Collider2D>("Collider2D")
      .Field("isTrigger", &Collider2D::isTrigger)
      .Field("offset", &Collider2D::offset)
      .Field("friction", &Collider2D::friction);
}
GB_REFLECT(BoxCollider2D) {
  gb::Reflect<BoxCollider2D>("BoxCollider2D")
      .Base<Collider2D>()
      .Field("size", &BoxCollider2D::size);
}
GB_REFLECT(CircleCollider2D) {
  gb::Reflect<CircleCollider2D>("CircleCollider2D")
      .Base<Collider2D>()
      .Field("radius", &CircleCollider2D::radius);
}
GB_REFLECT(CapsuleCollider2D) {
  gb::Reflect<CapsuleCollider2D>("CapsuleCollider2D")
      .Base<Collider2D>()
      .Field("size", &CapsuleCollider2D::size)
      .Field("vertical", &CapsuleCollider2D::vertical);
}
// Only the settings are registered; m_velocity and m_force are run-time state.
GB_REFLECT(Rigidbody2D) {
  gb::Reflect<Rigidbody2D>("Rigidbody2D")
      .Field("isKinematic", &Rigidbody2D::isKinematic)
      .Field("gravityScale", &Rigidbody2D::gravityScale)
      .Field("mass", &Rigidbody2D::mass)
      .Field("linearDrag", &Rigidbody2D::linearDrag)
      .Field("fixedRotation", &Rigidbody2D::fixedRotation);
}
