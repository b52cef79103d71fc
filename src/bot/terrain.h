#pragma once
// How the bot reads the level's ground around the hero: gaps and pits to jump, obstacles and
// low ceilings in the way, walls across the line of fire. Heights are from the hero's feet.
#include "bot/scene_view.h"

namespace gb::terrain {

// The hero's body, in metres: a surface whose top is this far above the feet is a step to
// jump; its body's height. Half its width comes with the view, from its collider.
inline constexpr float kStepHeight = 0.3f;
inline constexpr float kBodyHeight = 1.5f;
// Room the bot keeps beside the body's side, from a pit's wall and a ceiling's end: with the
// bare half width it lands and jumps closer than its tuning expects and loses areas it clears.
inline constexpr float kClearance = 0.1f;
/// How far from the feet's line the bot keeps the sides of things: half the body and the room.
inline float SideReach(const HeroView& hero) {
  return hero.halfWidth + kClearance;
}
// How far ahead the bot looks for a gap or an obstacle.
inline constexpr float kLookAhead = 0.9f;
inline constexpr float kObstacleAhead = 1.2f;
// A ceiling this low over an obstacle leaves no room to jump it.
inline constexpr float kCeilingHeight = 3.0f;
// Head room a jump over a pit needs above the feet.
inline constexpr float kPitJumpRoom = 4;
// Floors this narrow, below, with ground beyond them, are pits to jump.
inline constexpr float kPitWidth = 6;
// A floor this narrow, below, with higher ground on both sides, is a pit to fight from its rim.
inline constexpr float kPitFloorWidth = 8;
// How far down the bot looks for somewhere to land.
inline constexpr float kDropDepth = 8;
// How long "Jump" is held: a hop, and a full jump for pits and high platforms; the highest
// ledge top above the feet that a hop gets onto; how far beside a ledge a climb onto it starts.
inline constexpr float kHop = 0.1f;
inline constexpr float kFullJump = 0.4f;
inline constexpr float kHopReach = 1.5f;
inline constexpr float kTakeoff = 0.9f;

/// Whether the way `dir` ends in a gap to jump on the way to `goalX` (not a drop to walk off).
bool GapAhead(const SceneView& view, int dir, float goalX);
/// Whether level geometry stands across the height `y` between two points: a shot there would
/// crash into it.
bool Blocked(const SceneView& view, float y, float fromX, float toX);
/// The height above the feet of the highest obstacle whose side is within `distance` ahead, or
/// 0.
float ObstacleAhead(const SceneView& view, int dir, float distance);
/// Whether a surface hangs low over the feet at `y` between `lo` and `hi`.
bool LowCeiling(const SceneView& view, float y, float lo, float hi);
/// The lowest surface over the way to an obstacle `dir` ahead too low to jump under, or nullptr.
const Surface* CeilingAhead(const SceneView& view, int dir);
/// The pit floor under `p`, or nullptr: a narrow floor with higher ground on both sides.
const Surface* PitAt(const SceneView& view, Vec2 p);

}  // namespace gb::terrain
