#pragma once
// Trigger overlaps from one physics tick to the next, turned into enter, stay and exit calls.
// Box2D reports sensors only against dynamic bodies, and as they stood before the step; the
// game also needs kinematic shots to meet static walls, and sees where things are after the
// step. So Box2D keeps no contacts of triggers, and the overlaps are found here after each
// step by a search of the tree around every trigger.
#include <cstdint>
#include <vector>

#include "engine/physics.h"

namespace gb::detail {

class PhysicsScene;

/// Two colliders that overlap, at least one of them a trigger; ids ordered (idA < idB).
struct TriggerPair {
  std::uint64_t idA = 0, idB = 0;
  Collider2D* a = nullptr;
  Collider2D* b = nullptr;
  bool operator<(const TriggerPair& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
  bool SameAs(const TriggerPair& o) const { return idA == o.idA && idB == o.idB; }
};

class TriggerTracker {
 public:
  /// Every trigger overlap in the scene now, sorted and each once, into `out`.
  static void Find(PhysicsScene& scene, std::vector<TriggerPair>& out);
  /// Finds the overlaps now and calls enter for pairs new since the last tick, stay for the
  /// others and exit for the pairs gone, in id order.
  void Update(PhysicsScene& scene);
  /// The same for a given list of overlaps (sorted, each once); it is taken.
  void Update(std::vector<TriggerPair>& touching);
  /// A collider is going: no more calls with it, and none for its pairs.
  void Forget(const Collider2D& c);

 private:
  enum class Call { Enter, Stay, Exit };
  struct Event {
    Call call;
    Collider2D* a;
    Collider2D* b;
  };
  static void Deliver(Call call, Collider2D& self, Collider2D& other);

  std::vector<TriggerPair> m_touching;  // as of the last tick
  std::vector<TriggerPair> m_found;     // this tick's, kept for its memory
  std::vector<Event> m_events;          // being delivered
};

}  // namespace gb::detail
