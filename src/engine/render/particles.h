#pragma once
// Particles: short-lived sprites thrown out by an effect (sparks where a shot hits, a muzzle's
// flash, a burst when an enemy dies, dust where a fighter lands). Effects are content
// (content/particles.json); the particles live in one pool made once, moved and drawn with the
// world's sprites each frame, and frozen with game time. Nothing of the game's state depends on
// them, so they take their randomness from a source of their own and are not made at all where
// no frame is drawn.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/core/math.h"

namespace gb {

class Art;

/// A range a value is picked from for each particle.
struct Spread {
  float low = 0, high = 0;
};

/// One effect of content/particles.json.
struct ParticleEffect {
  std::string sprite;
  Spread count{1, 1};
  /// Seconds a particle lives.
  Spread life{0.3f, 0.3f};
  /// Metres a second at the start.
  Spread speed{0, 0};
  /// Degrees from the emitter's facing (0 ahead, 90 up) the throw is centred on, and the width
  /// of the cone around it (360: every way).
  float angle = 0, cone = 360;
  /// Metres a second squared along y (negative falls), and the share of speed lost a second.
  float gravity = 0, drag = 0;
  /// The sprite's size times this at the start, and times `grow` more at the end of its life.
  Spread size{1, 1};
  float grow = 1;
  /// Degrees a second it turns; a particle that does not spin points along its flight when
  /// `along` is set.
  Spread spin{0, 0};
  bool along = false;
  /// Tint at the start and at the end of its life.
  Color from{1, 1, 1, 1}, to{1, 1, 1, 0};
  /// Drawing order among the world's sprites.
  int sortingLayer = 6, order = 0;
};

using ParticleEffects = std::map<std::string, ParticleEffect, std::less<>>;

/// Reads particles.json of the content; colours are "#rrggbb[aa]" or names of `palette`. A
/// broken effect is left out with an error naming the file, effect and field.
ParticleEffects ReadParticleEffects(const Content& content,
                                    const std::map<std::string, Color, std::less<>>& palette,
                                    std::vector<LoadError>& errors);

class Particles {
 public:
  /// Particles alive at once at most; an effect that finds the pool full throws fewer.
  static constexpr size_t kCapacity = 1024;

  Particles();
  void SetEffects(ParticleEffects effects) { m_effects = std::move(effects); }
  bool HasEffect(std::string_view name) const { return m_effects.contains(name); }
  const ParticleEffects& effects() const { return m_effects; }

  /// Throws out the named effect at `at`, facing left when `mirrored`; false for an unknown
  /// name.
  bool Emit(std::string_view name, Vec2 at, bool mirrored, const Art& art);
  /// Moves every particle on by `dt` seconds of game time; the dead ones go.
  void Step(float dt);
  void Clear() { m_count = 0; }
  size_t count() const { return m_count; }

  struct Drawn {
    int sprite;
    Vec2 position;  // metres
    Vec2 size;      // metres
    float angle;    // degrees counter-clockwise
    Color tint;
    int sortingLayer, order;
  };
  /// Each live particle as it is to be drawn now.
  template <class F>
  void ForEach(F each) const {
    for (size_t i = 0; i < m_count; ++i)
      each(Look(m_pool[i]));
  }

 private:
  struct Particle {
    const ParticleEffect* effect;
    int sprite;
    Vec2 position, velocity, size;
    float age, life, angle, spin;
  };
  Drawn Look(const Particle& p) const;
  float Pick(Spread s);

  ParticleEffects m_effects;
  std::vector<Particle> m_pool;  // kCapacity, made once; the first m_count are alive
  size_t m_count = 0;
  uint32_t m_random = 0x9e3779b9u;
};

}  // namespace gb
