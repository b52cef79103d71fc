#pragma once
// Smooth drawing between physics ticks. Bodies and cameras move once a tick (every 0.02 s) and
// frames come every 1/60 s, so a picture of where they stand would hitch on every sixth frame.
// Drawing instead places each of them between its last two tick states, by the share of a step
// the frames have gathered since the last tick (one tick behind, never ahead of the game).
// Game logic keeps reading the transforms; only the picture is blended.
#include <unordered_map>

#include "engine/core/math.h"

namespace gb {

class GameObject;
class World;

class DrawnMotion {
 public:
  /// Records where every body and camera stands at the end of a physics tick.
  void TickEnded(World& world);
  /// Forgets an object that goes.
  void Forget(const GameObject& object) { m_states.erase(&object); }
  void Clear() { m_states.clear(); }

  /// How far the picture of `object` is moved from its transform this frame: the blend of its
  /// own tick states, or of the nearest parent's that has some. Zero for an object moved since
  /// the last tick (a teleport, or a move made in a frame tick), which draws where it is.
  Vec3 Offset(const GameObject& object, float fraction) const;

 private:
  struct State {
    Vec3 previous, current;
    long tick = 0;
  };
  // Own offset of one object, without its parents; false when it has no tick states.
  bool OwnOffset(const GameObject& object, float fraction, Vec3& out) const;

  std::unordered_map<const GameObject*, State> m_states;
  long m_tick = 0;
};

}  // namespace gb
