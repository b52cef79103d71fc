#pragma once
// Throws out particle effects from an object: by an animation event, Emit("sparks") at the
// object or Emit("flash@Muzzle") at one of its child points; and on its own when its body lands
// from a fall (dust). Facing follows the object, so a left-facing hero's flash goes left. On a
// piece of the interface (a gate's crystal) they fly over the interface from its centre.
#include <string>

#include "engine/object.h"

namespace gb {

class ParticleEmitter : public Component {
 public:
  /// Thrown where the object's body lands after falling faster than `landingSpeed` metres a
  /// second; "" for none.
  std::string landing;
  float landingSpeed = 4;
  /// Tried first as "effect.variant" (an enemy's shot throws "shotHit.enemy" where the
  /// content has it, else "shotHit"); "" for none.
  std::string variant;

  /// "effect" at the object, or "effect@Child/Path" at that child point.
  void Emit(const std::string& what);
  void FixedUpdate() override;

 private:
  float m_fall = 0;  // the fastest downward speed since the body last stood still
};

}  // namespace gb
