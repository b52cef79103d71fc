/*
 * Turns an effect request into particles on the screen or in the world. Emit splits the text at
 * "@" into effect and child path, and is registered as a message so it can be called by name;
 * FixedUpdate calls it too, once the fall speed it tracks shows a landing.
 */
#include "engine/render/particle_emitter.h"

#include "engine/core/reflect.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/render/render_system.h"
#include "engine/render/screen_places.h"
#include "engine/world.h"

namespace gb {

void ParticleEmitter::Emit(const std::string& what) {
  auto* render = world().service<RenderSystem>();
  if (!render)
    return;
  const size_t at = what.find('@');
  const Transform* from = &transform();
  if (at != std::string::npos) {
    from = transform().Find(what.substr(at + 1));
    if (!from) {
      Log::Warning("No child '" + what.substr(at + 1) + "' of " + gameObject().path() +
                   " to emit particles from");
      return;
    }
  }
  std::string effect = what.substr(0, at);
  if (!variant.empty() && render->HasParticleEffect(effect + "." + variant))
    effect += "." + variant;
  // A piece of the interface throws them over the interface, from its centre.
  if (const auto* places = world().service<ScreenPlaces>();
      places && render->renderer().hasPixels())
    if (const std::optional<Rect> place = places->ScreenRectOf(from->gameObject())) {
      const Rect r = *place;
      render->EmitOnScreen(effect, {r.x + r.w / 2, r.y + r.h / 2});
      return;
    }
  // The drawn position keeps the effect on the picture between ticks. Mirroring is read from this
  // object, even when a child gives the place.
  render->EmitParticles(effect, render->DrawnPosition(from->gameObject()).xy(),
                        transform().mirrored());
}

void ParticleEmitter::FixedUpdate() {
  if (landing.empty())
    return;
  const Rigidbody2D* body = GetComponent<Rigidbody2D>();
  if (!body)
    return;
  // With `landingSpeed` 4, ticks at -3, -6 and 0 raise m_fall to 3, then 6, and the third emits.
  const float vy = body->velocity().y;
  // A body that fell fast and now stands (or bounced up) has landed.
  if (m_fall > landingSpeed && vy > -0.5f)
    Emit(landing);
  // Updated after the test, which needs the speed of earlier ticks; the reset keeps one landing to
  // one effect.
  m_fall = vy < -0.5f ? std::max(m_fall, -vy) : 0.0f;
}

}  // namespace gb

using gb::ParticleEmitter;

GB_REFLECT(ParticleEmitter) {
  gb::Reflect<ParticleEmitter>("ParticleEmitter")
      .Field("landing", &ParticleEmitter::landing)
      .Field("landingSpeed", &ParticleEmitter::landingSpeed)
      .Field("variant", &ParticleEmitter::variant)
      .Message("Emit", &ParticleEmitter::Emit);
}
