/*
 * Each late update casts one ray down from the parent and derives the shadow's visibility, place,
 * size and alpha from the height found. Those are worked out from the scale and colour kept by
 * Start, not from the last frame's, so the shrinking never builds up.
 */
#include "engine/render/ground_shadow.h"

#include <algorithm>

#include "engine/core/reflect.h"
#include "engine/physics.h"
#include "engine/sprite.h"
#include "engine/world.h"

namespace gb {

void GroundShadow::Start() {
  m_scale = transform().localScale();
  if (const auto* sprite = GetComponent<SpriteRenderer>())
    m_color = sprite->color;
}

void GroundShadow::LateUpdate() {
  auto* sprite = GetComponent<SpriteRenderer>();
  const Transform* parent = transform().parent();
  if (!sprite || !parent)
    return;
  // From just above the feet, so ground the parent stands on is found.
  const Vec3 feet = parent->position();
  const RaycastHit2D hit =
      Physics2D::Raycast(world(), {feet.x, feet.y + 0.1f}, {0, -1}, reach + 0.1f, ground);
  // A miss counts as the full reach, which hides the sprite on the next line.
  const float height = hit ? std::max(0.0f, feet.y - hit.point.y) : reach;
  sprite->SetEnabled(height < reach);
  if (!hit)
    return;
  transform().SetPosition({feet.x, hit.point.y + 0.01f, transform().position().z});
  // With reach 6 and smallest 0.35, a height of 3 gives 1 - 0.65 * 0.5 = 0.675.
  const float k = 1 - (1 - smallest) * std::clamp(height / reach, 0.0f, 1.0f);
  transform().SetLocalScale({m_scale.x * k, m_scale.y * k, m_scale.z});
  sprite->color = {m_color.r, m_color.g, m_color.b, m_color.a * k};
}

}  // namespace gb

using gb::GroundShadow;

GB_REFLECT(GroundShadow) {
  gb::Reflect<GroundShadow>("GroundShadow")
      .Field("ground", &GroundShadow::ground)
      .Field("reach", &GroundShadow::reach)
      .Field("smallest", &GroundShadow::smallest);
}
