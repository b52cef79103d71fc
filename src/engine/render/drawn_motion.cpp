#include "engine/render/drawn_motion.h"

#include <vector>

#include "engine/physics.h"
#include "engine/render/camera.h"
#include "engine/render/ground_shadow.h"
#include "engine/render/parallax_layer.h"
#include "engine/world.h"

namespace gb {
namespace {

// A tick move longer than this (metres; 100 m/s) is a teleport: it is not blended across.
constexpr float kTeleport = 2.0f;

}  // namespace

void DrawnMotion::TickEnded(World& world) {
  ++m_tick;
  auto record = [&](const GameObject& object) {
    const Vec3 at = object.transform().position();
    auto [it, added] = m_states.try_emplace(&object);
    State& s = it->second;
    if (added || s.tick != m_tick - 1 || (at - s.current).Length() > kTeleport)
      s.previous = at;
    else if (s.tick != m_tick)
      s.previous = s.current;
    s.current = at;
    s.tick = m_tick;
  };
  for (const Rigidbody2D* body : world.FindObjectsOfType<Rigidbody2D>())
    if (body->enabled())
      record(body->gameObject());
  for (const Camera* camera : world.FindObjectsOfType<Camera>())
    record(camera->gameObject());
  // What was not seen this tick (stopped, inactive) has no states to blend.
  std::erase_if(m_states, [&](const auto& entry) { return entry.second.tick != m_tick; });
}

bool DrawnMotion::OwnOffset(const GameObject& object, float fraction, Vec3& out) const {
  auto it = m_states.find(&object);
  if (it == m_states.end())
    return false;
  const State& s = it->second;
  // Moved since the tick: the transform is newer than both states.
  out = object.transform().position() == s.current ? (s.previous - s.current) * (1 - fraction)
                                                   : Vec3{};
  return true;
}

Vec3 DrawnMotion::Offset(const GameObject& object, float fraction) const {
  // A shadow lies on the ground: it follows its parent's picture sideways only.
  if (object.GetComponent<GroundShadow>()) {
    const GameObject* parent = object.parent();
    const Vec3 o = parent ? Offset(*parent, fraction) : Vec3{};
    return {o.x, 0, 0};
  }
  for (const GameObject* o = &object; o; o = o->parent()) {
    Vec3 own;
    if (OwnOffset(*o, fraction, own))
      return own;
    // A parallax layer follows the camera's picture, not the camera's transform.
    if (const auto* layer = o->GetComponent<ParallaxLayer>(); layer && layer->view) {
      const Vec3 view = Offset(*layer->view, fraction);
      return {view.x * layer->follow.x, view.y * layer->follow.y, 0};
    }
  }
  return {};
}

}  // namespace gb
