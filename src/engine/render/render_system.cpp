#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/flash_sprites.h"
#include "engine/sprite.h"
#include "engine/world.h"

namespace gb {
namespace {

constexpr float kAspect = 16.0f / 9.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;
// Particles over the interface are sized as in a view this many metres high, whatever the
// camera shows: the interface keeps its size as the camera zooms.
constexpr float kScreenMetres = 10;

Camera* FirstCamera(World& world) {
  Camera* first = nullptr;
  world.ForEachObjectOfType<Camera>([&](Camera& c) {
    if (!first && c.enabled())
      first = &c;
  });
  return first;
}

}  // namespace

// World y points up and screen y down, hence the minus on y.
Vec2 View::WorldToScreen(Vec2 w) const {
  return {viewport.w / 2 + (w.x - centre.x) * scale, viewport.h / 2 - (w.y - centre.y) * scale};
}

// Divides by the scale, which must not be 0; Draw keeps it at 0.001 or more.
Vec2 View::ScreenToWorld(Vec2 s) const {
  return {centre.x + (s.x - viewport.w / 2) / scale, centre.y - (s.y - viewport.h / 2) / scale};
}

// Pixels per metre at which a 16:9 area of this half height fits the target both ways. For half
// height 5, a 1280x720 target gives 72, while 1000x720 is limited by its width to 56.25.
float ViewScale(Vec2 target, float halfHeight) {
  const float h = 2 * std::max(1e-3f, halfHeight);
  return std::max(0.0f, std::min(target.y / h, target.x / (h * kAspect)));
}

RenderSystem::RenderSystem(World& world, std::unique_ptr<Renderer> renderer)
    : m_world(world), m_renderer(std::move(renderer)) {
  m_renderer->SetArt(&m_art);
  world.AddSystem(this);
  world.SetService<RenderSystem>(this);
}

RenderSystem::~RenderSystem() {
  m_world.RemoveSystem(this);
  m_world.RemoveService<RenderSystem>(this);
  m_renderer->SetArt(nullptr);
}

bool RenderSystem::LoadArt(const std::string& dir, std::vector<LoadError>& errors) {
  // Sprites are drawn when first needed: a scene's as it loads, on worker threads, where the
  // target draws every frame; one at a time as first shown for a headless run's screenshots.
  const bool ok = TakeArt(dir, m_art, errors, /*onDemand=*/true);
  m_art.SetDrawStretchedAhead(m_renderer->drawing());
  ArtChanged();
  return ok;
}

void RenderSystem::ArtChanged() {
  m_renderer->SetArt(&m_art);
}

void RenderSystem::SceneLoaded(World& world) {
  m_particles.Clear();
  m_screenParticles.Clear();
  std::vector<int> scene = SceneSprites(world, m_art);
  const std::vector<int> flashes = FlashSprites(world, m_art);
  scene.insert(scene.end(), flashes.begin(), flashes.end());
  if (m_renderer->hasPixels()) {
    ReadParticles();
    for (const auto& effect : m_particles.effects())
      if (const int i = m_art.IndexOf(effect.second.sprite); i >= 0)
        scene.push_back(i);
  }
  std::sort(scene.begin(), scene.end());
  scene.erase(std::unique(scene.begin(), scene.end()), scene.end());
  m_art.Finish();
  // A target drawing every frame uploads the scene's sprites now; their images are drawn on
  // worker threads first where a texture took them back before.
  if (m_renderer->drawing())
    m_art.DrawNow(scene);
  m_renderer->PrepareSprites(scene, flashes);
}

void RenderSystem::CollectSprites(World& world) {
  const Rect vp = m_view.viewport;
  // Anything whose pivot is further off the view than its own diagonal cannot show.
  auto visible = [&](Vec2 p, Vec2 size) {
    const float reach = std::abs(size.x) + std::abs(size.y);
    return p.x > -reach && p.y > -reach && p.x < vp.w + reach && p.y < vp.h + reach;
  };
  m_items.clear();
  world.ForEachObjectOfType<SpriteRenderer>([&](SpriteRenderer& r) {
    if (!r.enabled() || r.sprite.empty())
      return;
    const Transform& t = r.transform();
    const Mat3 m = t.worldLinear();
    Vec3 ax = m * Vec3{1, 0, 0};
    const Vec3 ay = m * Vec3{0, 1, 0};
    // A mirrored object's x axis points left: draw it flipped, with the axis turned back.
    const bool mirrored = t.mirrored();
    if (mirrored)
      ax = ax * -1;
    SpriteDraw d;
    d.sprite = m_art.Resolve(r.sprite);
    const Vec2 metres = d.sprite >= 0 ? m_art.sizeOf(d.sprite) : Vec2{1, 1};
    d.size = {metres.x * ax.xy().Length() * m_view.scale * r.drawScale.x,
              metres.y * ay.xy().Length() * m_view.scale * r.drawScale.y};
    d.pivot = m_view.WorldToScreen(DrawnPosition(r.gameObject()).xy());
    if (!visible(d.pivot, d.size))
      return;
    d.angle = -std::atan2(ax.y, ax.x) * kRadToDeg;  // screen angles turn clockwise
    d.flipX = mirrored != r.flipX;
    d.flipY = ax.x * ay.y - ax.y * ay.x < 0;
    d.tint = r.color;
    d.flash = r.flash;
    m_items.push_back({r.sortingLayer, r.order, static_cast<int>(m_items.size()), d});
  });
  m_particles.ForEach([&](const Particles::Drawn& p) {
    SpriteDraw d;
    d.sprite = p.sprite;
    d.pivot = m_view.WorldToScreen(p.position);
    d.size = {p.size.x * m_view.scale, p.size.y * m_view.scale};
    if (!visible(d.pivot, d.size))
      return;
    d.angle = -p.angle;
    d.tint = p.tint;
    m_items.push_back({p.sortingLayer, p.order, static_cast<int>(m_items.size()), d});
  });
  // Equal layer and order keep creation order, so the picture does not flicker. (A sort on
  // the three keys, not stable_sort, which takes a buffer every frame.)
  std::sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer)
      return a.layer < b.layer;
    return a.order != b.order ? a.order < b.order : a.seq < b.seq;
  });
}

void RenderSystem::ResolveSprites(World& world) {
  // No pixels this frame: only what drawing would find out (a stretched size made, an unknown
  // name warned), at the cost of a compare a sprite.
  world.ForEachObjectOfType<SpriteRenderer>([&](SpriteRenderer& r) {
    if (r.enabled() && !r.sprite.empty())
      m_art.Resolve(r.sprite);
  });
}

void RenderSystem::Draw(World& world) {
  const Vec2 target = m_renderer->targetSize();
  m_view.viewport = {0, 0, std::max(0.0f, target.x), std::max(0.0f, target.y)};
  const Camera* camera = FirstCamera(world);
  m_drawn = 0;
  if (camera) {
    m_view.centre = DrawnPosition(camera->gameObject()).xy() + ShakeOffset();
    m_view.scale = std::max(1e-3f, ViewScale(target, camera->orthographicSize));
  }
  m_renderer->BeginFrame(m_view.viewport, camera ? camera->backgroundColor : Color{0, 0, 0, 1});
  m_particles.Step(world.time().deltaTime);  // frames between screenshots move them too
  m_screenParticles.Step(world.time().deltaTime);
  if (camera && !m_renderer->drawing()) {
    ResolveSprites(world);
  } else if (camera) {
    CollectSprites(world);
    for (const Item& item : m_items)
      m_renderer->DrawSprite(item.draw);
    m_drawn = static_cast<int>(m_items.size());
  }
  for (const Overlay& overlay : m_overlays)
    overlay(world, m_renderer->painter());
  for (const std::string& path : m_requested)
    SaveFrame(path);
  m_requested.clear();
  m_screenshots.Collect();
  m_renderer->EndFrame();
}

void RenderSystem::ReadParticles() {
  if (m_particlesRead || !m_world.content())
    return;
  std::vector<LoadError> errors;
  m_particles.SetEffects(ReadParticleEffects(*m_world.content(), m_art.palette(), errors));
  // Each pool points into its own copy of the effects.
  m_screenParticles.SetEffects(m_particles.effects());
  for (const LoadError& e : errors)
    Log::Error(e.ToString());
  m_particlesRead = true;
}

bool RenderSystem::HasParticleEffect(std::string_view effect) {
  ReadParticles();
  return m_particles.HasEffect(effect);
}

void RenderSystem::EmitParticles(std::string_view effect, Vec2 at, bool mirrored) {
  if (!m_renderer->hasPixels())
    return;
  ReadParticles();
  if (!m_particles.Emit(effect, at, mirrored, m_art))
    WarnUnknownEffect(effect);
}

float RenderSystem::ScreenScale() const {
  return std::max(1.0f, m_view.viewport.h / kScreenMetres);
}

void RenderSystem::EmitOnScreen(std::string_view effect, Vec2 pixel) {
  if (!m_renderer->hasPixels())
    return;
  ReadParticles();
  const float scale = ScreenScale();
  const Rect vp = m_view.viewport;
  const Vec2 at{(pixel.x - vp.w / 2) / scale, (vp.h / 2 - pixel.y) / scale};
  if (!m_screenParticles.Emit(effect, at, false, m_art))
    WarnUnknownEffect(effect);
}

void RenderSystem::DrawScreenParticles() {
  if (!m_renderer->drawing())
    return;
  const float scale = ScreenScale();
  const Rect vp = m_view.viewport;
  m_screenParticles.ForEach([&](const Particles::Drawn& p) {
    SpriteDraw d;
    d.sprite = p.sprite;
    d.pivot = {vp.w / 2 + p.position.x * scale, vp.h / 2 - p.position.y * scale};
    d.size = {p.size.x * scale, p.size.y * scale};
    d.angle = -p.angle;
    d.tint = p.tint;
    m_renderer->DrawSprite(d);
  });
}

void RenderSystem::WarnUnknownEffect(std::string_view effect) {
  if (std::find(m_unknownEffects.begin(), m_unknownEffects.end(), effect) ==
      m_unknownEffects.end()) {
    m_unknownEffects.emplace_back(effect);
    Log::Warning("No particle effect '" + std::string(effect) + "' in particles.json");
  }
}

void RenderSystem::Shake(float metres, float seconds) {
  // Written as negated comparisons so that NaN is turned away too.
  if (!shakeEnabled || !(metres > 0) || !(seconds > 0))
    return;
  // What is left of the running shake, fading linearly. A 0.4 m shake with half its time left
  // counts as 0.2, so a new one of 0.1 is ignored and one of 0.3 replaces it.
  const float now = m_shakeLeft > 0 ? m_shakeMetres * m_shakeLeft / m_shakeLength : 0;
  if (metres < now)
    return;
  m_shakeMetres = metres;
  m_shakeLeft = m_shakeLength = seconds;
}

Vec2 RenderSystem::ShakeOffset() {
  if (m_shakeLeft <= 0 || !shakeEnabled) {
    m_shakeLeft = 0;
    return {};
  }
  const float k = m_shakeLeft / m_shakeLength;
  // Squared, so the shake dies off quickly: at half time a quarter of the strength remains.
  const float amp = m_shakeMetres * k * k;
  // Stepped after the strength is taken, so the first frame gets the full shake; unscaled time
  // keeps it independent of the game's time scale.
  m_shakeLeft -= m_world.time().unscaledDeltaTime;
  // Two unrelated fast wobbles: reads as a jolt, not a sway.
  const double t = m_world.time().unscaledTime;
  return {amp * static_cast<float>(std::sin(t * 97.0)),
          amp * static_cast<float>(std::cos(t * 71.0))};
}

// Camera and sprites both take their place from here, so the same physics fraction applies to
// both.
Vec3 RenderSystem::DrawnPosition(const GameObject& object) const {
  return object.transform().position() + m_motion.Offset(object, m_world.time().physicsFraction);
}

Vec3 DrawnPositionOf(const World& world, const GameObject& object) {
  const RenderSystem* render = world.service<RenderSystem>();
  return render ? render->DrawnPosition(object) : object.transform().position();
}

bool RenderSystem::SaveFrame(const std::string& path) {
  Image frame;
  if (!m_renderer->ReadPixels(frame)) {
    Log::Warning("No screenshot " + path + ": this renderer has no pixels");
    return false;
  }
  m_screenshots.Save(path, std::move(frame));
  return true;
}

}  // namespace gb
