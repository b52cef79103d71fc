#pragma once
// The first area shows a new player the goal on the one-message board before its "Start"
// banner, which holds the fight 5 s longer. Tests of other things in it skip that board, so
// their fight begins as in every other area, after about 4.3 s.
#include "engine/world.h"
#include "match/inter_match_events.h"

namespace gbtest {

/// Call right after the scene has loaded, before its mission start (0.4 s in).
inline void SkipTheGoalBoard(gb::World& world) {
  if (auto* flow = world.FindObjectOfType<InterMatchEvents>())
    flow->specialEvent = false;
}

/// The same for a run of the game's command line.
inline constexpr const char* kSkipTheGoalBoard = "Match:InterMatchEvents.specialEvent=false";

}  // namespace gbtest
