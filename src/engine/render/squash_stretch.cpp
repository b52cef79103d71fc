#include "engine/render/squash_stretch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflect.h"
#include "engine/physics.h"
#include "engine/render/render_system.h"
#include "engine/sprite.h"
#include "engine/world.h"

namespace gb {

namespace {
constexpr float kTau = 6.2831853f;
// A body this slow sideways stands; a breath comes in and goes out over a third of a second.
constexpr float kStandingSpeed = 0.3f;
constexpr float kFadeSeconds = 0.3f;
}  // namespace

bool SquashStretch::Drawn() {
  auto* render = world().service<RenderSystem>();
  return render && render->renderer().hasPixels();
}

void SquashStretch::Start() {
  // A run without pixels never ticks it.
  if (!Drawn()) {
    SetEnabled(false);
    return;
  }
  // Fighters of one kind standing side by side do not breathe as one.
  const Vec3 p = transform().position();
  m_phase = std::fmod(std::abs(p.x * 0.37f + p.y * 0.11f), 1.0f);
}

void SquashStretch::FixedUpdate() {
  if (!(squash > 0))
    return;
  const Rigidbody2D* body = GetComponent<Rigidbody2D>();
  if (!body)
    return;
  const float vy = body->velocity().y;
  // A body that fell fast and now stands (or bounced up) has landed: harder for a faster fall.
  if (m_fall > landingSpeed && vy > -0.5f) {
    m_squashAt = 0;
    m_depth = std::clamp(m_fall / (landingSpeed * 3), 0.4f, 1.0f);
  }
  m_fall = vy < -0.5f ? std::max(m_fall, -vy) : 0.0f;
}

void SquashStretch::LateUpdate() {
  auto* sprite = GetComponent<SpriteRenderer>();
  if (!sprite)
    return;
  const float dt = time().deltaTime;
  const Rigidbody2D* body = GetComponent<Rigidbody2D>();
  const Vec2 v = body ? body->velocity() : Vec2{};
  const bool standing = std::abs(v.x) < kStandingSpeed && std::abs(v.y) < kStandingSpeed;
  m_still = std::clamp(m_still + (standing ? dt : -dt) / kFadeSeconds, 0.0f, 1.0f);
  if (breathSeconds > 0)
    m_phase = std::fmod(m_phase + dt / breathSeconds, 1.0f);
  float tall = breath * m_still * std::sin(m_phase * kTau);
  if (m_squashAt >= 0) {
    m_squashAt += dt;
    if (m_squashAt >= squashSeconds)
      m_squashAt = -1;
    else  // down fast, back up slower
      tall -= squash * m_depth * std::sin(3.14159265f * std::sqrt(m_squashAt / squashSeconds));
  }
  sprite->drawScale = {1 - tall / 2, 1 + tall};
}

}  // namespace gb

using gb::SquashStretch;

GB_REFLECT(SquashStretch) {
  gb::Reflect<SquashStretch>("SquashStretch")
      .Field("breath", &SquashStretch::breath)
      .Field("breathSeconds", &SquashStretch::breathSeconds)
      .Field("squash", &SquashStretch::squash)
      .Field("squashSeconds", &SquashStretch::squashSeconds)
      .Field("landingSpeed", &SquashStretch::landingSpeed);
}
