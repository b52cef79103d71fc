/*
 * Chooses where an enemy may appear and checks that the candidate points are sensibly placed. A
 * place has up to three candidates: its own object, position2 and position3. The spawner runs
 * PositionPicker, reads weGotPosition and assignedPosition, and then reports the effect it made
 * through Reserve. That reservation blocks the point until the enemy stands there, after which the
 * overlap test in Free takes over. PlacementProblems is separate from this and compares the
 * candidates with the ground and with other places.
 */
#include "waves/spawn_position.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine/physics.h"
#include "engine/world.h"
#include "waves/enemy_spawn_effect.h"

// The first free candidate wins, in the order own object, position2, position3. When none is free,
// assignedPosition keeps its earlier value, so weGotPosition must be read first.
void SpawnPosition::PositionPicker() {
  weGotPosition = false;
  // An enemy placed since the last physics tick must already count as being there.
  gb::Physics2D::SyncTransforms(world());
  // A reservation ends when its point or effect is gone or the enemy has been placed. An effect
  // removed early therefore does not block the point for ever.
  std::erase_if(m_reserved, [](const Reservation& r) {
    return !r.point || !r.effect || r.effect->enemyPlaced();
  });
  for (gb::GameObject* point : {&gameObject(), position2.get(), position3.get()}) {
    if (point && Free(*point)) {
      assignedPosition = point;
      weGotPosition = true;
      return;
    }
  }
}

bool SpawnPosition::Free(gb::GameObject& point) {
  // The reservation is needed because the overlap test cannot see an enemy that its effect has yet
  // to place.
  for (const Reservation& r : m_reserved)
    if (r.point.get() == &point)
      return false;
  const gb::Vec3 at = point.transform().position();
  return gb::Physics2D::OverlapCircle(world(), {at.x, at.y}, checkRadius, intruders) == nullptr;
}

void SpawnPosition::Reserve(gb::GameObject* point, EnemySpawnEffect* effect) {
  // An effect that has already placed its enemy needs no entry; the overlap test finds the enemy
  // itself.
  if (point && effect && !effect->enemyPlaced())
    m_reserved.push_back({point, effect});
}

namespace {

std::string Metres(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

std::string Where(const gb::GameObject& point) {
  const gb::Vec3 at = point.transform().position();
  return "'" + point.name() + "' (" + Metres(at.x) + ", " + Metres(at.y) + ")";
}

std::array<const gb::GameObject*, 3> Candidates(const SpawnPosition& place) {
  return {&place.gameObject(), place.position2.get(), place.position3.get()};
}

}  // namespace

std::vector<std::string> SpawnPosition::PlacementProblems() const {
  std::vector<std::string> out;
  gb::World& w = world();
  // Without a scene or physics there is nothing to measure against, so the result is an empty
  // list.
  if (w.sceneName().empty() || !w.service<gb::PhysicsSystem>())
    return out;
  gb::Physics2D::SyncTransforms(w);
  // A point a few centimetres into the top of a floor still stands on it.
  constexpr float kLift = 0.05f;
  for (const gb::GameObject* point : Candidates(*this)) {
    if (!point)
      continue;
    const gb::Vec2 at = point->transform().position().xy();
    const gb::Vec2 lifted{at.x, at.y + kLift};
    // With the floor's top at 0, a point at -0.02 is lifted to 0.03 and the circle's lower edge at
    // 0.01 is clear. A point at -0.04 ends with that edge at -0.01 and is reported. The ray is
    // then skipped, as it would start at or in the solid.
    if (gb::Physics2D::OverlapCircle(w, lifted, 0.02f, whatIsGround)) {
      out.push_back("candidate " + Where(*point) + " is inside the level's solid");
      continue;
    }
    // The ray starts at the lifted point, so kLift is taken off again: a hit at 0.35 means the
    // point hangs 0.30 m up.
    const gb::RaycastHit2D below = gb::Physics2D::Raycast(w, lifted, {0, -1}, 50, whatIsGround);
    if (!below)
      out.push_back("candidate " + Where(*point) + " has no ground below it");
    else if (below.distance - kLift > kMostAboveSurface)
      out.push_back("candidate " + Where(*point) + " hangs " + Metres(below.distance - kLift) +
                    " m over the surface below (at most " + Metres(kMostAboveSurface) + ")");
  }
  // Each pair of places is told once, by the first of the two in the scene's order.
  const std::vector<SpawnPosition*> places = FindObjectsOfType<SpawnPosition>();
  const auto self = std::find(places.begin(), places.end(), this);
  // Of places A, B and C, A is compared with B and C, and B with C alone. If this place is not in
  // the list, the loop does not run.
  for (auto other = self == places.end() ? self : self + 1; other != places.end(); ++other)
    for (const gb::GameObject* mine : Candidates(*this))
      for (const gb::GameObject* theirs : Candidates(**other)) {
        if (!mine || !theirs)
          continue;
        const gb::Vec2 a = mine->transform().position().xy();
        const gb::Vec2 b = theirs->transform().position().xy();
        const float apart = std::hypot(a.x - b.x, a.y - b.y);
        // A distance of exactly kLeastApart passes. Candidates of the same place are not compared
        // with each other.
        if (apart < kLeastApart)
          out.push_back("candidate " + Where(*mine) + " is " + Metres(apart) + " m from '" +
                        (*other)->gameObject().path() + "' candidate " + Where(*theirs) +
                        " (at least " + Metres(kLeastApart) + " apart)");
      }
  return out;
}

GB_REFLECT(SpawnPosition) {
  gb::Reflect<SpawnPosition>("SpawnPosition")
      .Field("position2", &SpawnPosition::position2)
      .Field("position3", &SpawnPosition::position3)
      .Field("checkRadius", &SpawnPosition::checkRadius)
      .Field("weGotPosition", &SpawnPosition::weGotPosition)
      .Field("assignedPosition", &SpawnPosition::assignedPosition)
      .Field("intruders", &SpawnPosition::intruders)
      .Field("whatIsGround", &SpawnPosition::whatIsGround)
      .Message("PositionPicker", &SpawnPosition::PositionPicker)
      .Check(&SpawnPosition::PlacementProblems);
}
