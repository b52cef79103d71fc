/*
 * Reads particle effects from JSON and runs their particles in a fixed pool. ReadParticleEffects
 * judges each effect separately, so a bad one is reported while the others still load. Emit fills
 * slots from m_count on, Step ages, moves and removes particles, and Look works out how one
 * appears at its age. The first m_count slots are the live ones, in no lasting order. Each
 * particle points at its effect inside m_effects, so that entry must stay in place while the
 * particle lives.
 */
#include "engine/render/particles.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/json_read_range.h"
#include "engine/render/art.h"
#include "engine/render/palette_colour.h"

namespace gb {

namespace {

constexpr float kDegToRad = 3.14159265f / 180;

// Reads the fields of one effect; the first wrong one names itself in `err`.
class EffectReader {
 public:
  EffectReader(const Json& j, const Palette& palette) : m_j(j), m_palette(palette) {}

  bool Read(ParticleEffect& e, std::string& err) {
    static const char* kKeys[] = {"sprite",  "count", "life",         "speed", "angle", "cone",
                                  "gravity", "drag",  "size",         "grow",  "spin",  "along",
                                  "from",    "to",    "sortingLayer", "order"};
    // Without this check a misspelt field would go unnoticed and its default would be used.
    for (const auto& item : m_j.items())  // no binding: clang 14 cannot capture one
      if (const std::string& key = item.key();
          std::find_if(std::begin(kKeys), std::end(kKeys),
                       [&](const char* k) { return key == k; }) == std::end(kKeys))
        return err = "unknown field '" + key + "'", false;
    if (!m_j.contains("sprite") || !m_j["sprite"].is_string())
      return err = "'sprite' (a sprite name) is required", false;
    e.sprite = m_j["sprite"].get<std::string>();
    // The chain stops at the first failure, so `err` describes that field alone; `e` may then be
    // half filled, and the caller drops it.
    return Range("count", e.count, 1, 64, err) && Range("life", e.life, 0.01f, 10, err) &&
           Range("speed", e.speed, 0, 100, err) && Number("angle", e.angle, -360, 360, err) &&
           Number("cone", e.cone, 0, 360, err) && Number("gravity", e.gravity, -100, 100, err) &&
           Number("drag", e.drag, 0, 100, err) && Range("size", e.size, 0, 20, err) &&
           Number("grow", e.grow, 0, 20, err) && Range("spin", e.spin, -3600, 3600, err) &&
           Flag("along", e.along, err) && Colour("from", e.from, err) && Colour("to", e.to, err) &&
           Whole("sortingLayer", e.sortingLayer, err) && Whole("order", e.order, err);
  }

 private:
  bool Number(const char* key, float& out, float low, float high, std::string& err) {
    std::string why;
    if (!ReadNumberIn(m_j, key, low, high, out, why))
      return err = std::string("'") + key + "': " + why, false;
    return true;
  }
  // A number, or [low, high] to pick from.
  bool Range(const char* key, Spread& out, float low, float high, std::string& err) {
    std::string why;
    if (!ReadSpanIn(m_j, key, low, high, out.low, out.high, why))
      return err = std::string("'") + key + "': " + why, false;
    return true;
  }
  bool Whole(const char* key, int& out, std::string& err) {
    auto it = m_j.find(key);
    if (it == m_j.end())
      return true;
    // A number written as 2.0 is refused as well, because the parser stores it as floating point.
    if (!it->is_number_integer())
      return err = std::string("'") + key + "' must be a whole number, not " + it->dump(), false;
    out = it->get<int>();
    return true;
  }
  bool Flag(const char* key, bool& out, std::string& err) {
    auto it = m_j.find(key);
    if (it == m_j.end())
      return true;
    if (!it->is_boolean())
      return err = std::string("'") + key + "' must be true or false", false;
    out = it->get<bool>();
    return true;
  }
  bool Colour(const char* key, Color& out, std::string& err) {
    auto it = m_j.find(key);
    std::string why;
    if (it != m_j.end() && !ReadPaletteColour(*it, m_palette, out, why))
      return err = std::string("'") + key + "': " + why, false;
    return true;
  }

  const Json& m_j;
  const Palette& m_palette;
};

}  // namespace

ParticleEffects ReadParticleEffects(const Content& content, const Palette& palette,
                                    std::vector<LoadError>& errors) {
  ParticleEffects out;
  const std::string path = content.dir() + "/particles.json";
  std::error_code ec;
  // Content without this file simply has no effects; that is not reported as an error.
  if (!std::filesystem::exists(path, ec))
    return out;
  const std::optional<Json> j = content.ReadFile(path, errors);
  if (!j)
    return out;
  if (!j->is_object() || !j->contains("effects") || !(*j)["effects"].is_object()) {
    errors.push_back({path, "", "expected {\"version\": 1, \"effects\": {name: effect, ...}}"});
    return out;
  }
  for (auto& [name, effect] : (*j)["effects"].items()) {
    ParticleEffect e;
    std::string err;
    // Read fills `err` whenever it fails, so an empty `err` here means the value was not an
    // object.
    if (effect.is_object() && EffectReader(effect, palette).Read(e, err))
      out.emplace(name, std::move(e));
    else
      errors.push_back({path, "effects." + name, err.empty() ? "expected an object" : err});
  }
  return out;
}

Particles::Particles() {
  m_pool.resize(kCapacity);
}

float Particles::Pick(Spread s) {
  // xorshift32: cheap, and apart from the game's own seeded source.
  m_random ^= m_random << 13;
  m_random ^= m_random >> 17;
  m_random ^= m_random << 5;
  // The top 24 bits fit a float exactly, which keeps `unit` below 1. A `unit` of 0.5 on a spread
  // of 2 to 6 gives 4.
  const float unit = static_cast<float>(m_random >> 8) / static_cast<float>(1u << 24);
  return s.low + (s.high - s.low) * unit;
}

bool Particles::Emit(std::string_view name, Vec2 at, bool mirrored, const Art& art) {
  auto it = m_effects.find(name);
  if (it == m_effects.end())
    return false;
  const ParticleEffect& e = it->second;
  const int sprite = art.Lookup(e.sprite);
  Vec2 spriteSize{0.1f, 0.1f}, pivot;
  art.Measure(e.sprite, spriteSize, pivot);  // its size, without drawing it before it shows
  // Rounding makes the ends of a spread rarer: for 2 to 4, picks from 2.5 up to 3.5 give 3, twice
  // the share of 2 or 4.
  const int count = static_cast<int>(std::lround(Pick(e.count)));
  // When the pool is full the rest of the burst is dropped, and the call still returns true
  // because the effect is known.
  for (int i = 0; i < count && m_count < kCapacity; ++i) {
    Particle& p = m_pool[m_count++];
    // The cone is centred on the angle: 90 with a cone of 40 gives headings from 70 to 110
    // degrees.
    const float heading = (e.angle + Pick({-e.cone / 2, e.cone / 2})) * kDegToRad;
    const float speed = Pick(e.speed);
    p.effect = &e;
    p.sprite = sprite;
    p.position = at;
    // Mirroring flips only the sideways part, so a heading of 30 degrees leaves at 150 and still
    // rises.
    p.velocity = {std::cos(heading) * speed * (mirrored ? -1.0f : 1.0f), std::sin(heading) * speed};
    const float scale = Pick(e.size);
    p.size = {spriteSize.x * scale, spriteSize.y * scale};
    p.age = 0;
    p.life = Pick(e.life);
    p.spin = Pick(e.spin);
    // Taken from the finished velocity, so the mirrored direction is already included.
    p.angle = e.along ? std::atan2(p.velocity.y, p.velocity.x) / kDegToRad : Pick({0, 360});
  }
  return true;
}

void Particles::Step(float dt) {
  // Written as a negation so that a NaN step is turned away along with zero and negative ones.
  if (!(dt > 0))
    return;
  for (size_t i = 0; i < m_count;) {
    Particle& p = m_pool[i];
    p.age += dt;
    if (p.age >= p.life) {
      // `i` stays put, since this slot now holds a particle that has not been stepped yet.
      p = m_pool[--m_count];  // the last takes its place; order does not show
      continue;
    }
    const ParticleEffect& e = *p.effect;
    p.velocity.y += e.gravity * dt;
    // The floor of zero makes strong drag stop a particle instead of reversing it: drag 100 over
    // 0.02 s would otherwise give -1.
    const float keep = std::max(0.0f, 1 - e.drag * dt);
    p.velocity = {p.velocity.x * keep, p.velocity.y * keep};
    p.position = {p.position.x + p.velocity.x * dt, p.position.y + p.velocity.y * dt};
    // With a spin of its own, an `along` particle only starts out facing its path and then turns
    // freely.
    if (e.along && p.spin == 0)
      p.angle = std::atan2(p.velocity.y, p.velocity.x) / kDegToRad;
    else
      p.angle += p.spin * dt;
    ++i;
  }
}

Particles::Drawn Particles::Look(const Particle& p) const {
  const ParticleEffect& e = *p.effect;
  const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
  // `grow` is the size factor reached at the end of life: a value of 3 gives 2 halfway through.
  const float grow = 1 + (e.grow - 1) * t;
  auto mix = [t](float a, float b) { return a + (b - a) * t; };
  return {
      p.sprite,
      p.position,
      {p.size.x * grow, p.size.y * grow},
      p.angle,
      {mix(e.from.r, e.to.r), mix(e.from.g, e.to.g), mix(e.from.b, e.to.b), mix(e.from.a, e.to.a)},
      e.sortingLayer,
      e.order};
}

}  // namespace gb
