#pragma once
// How the autoplay bot fights: it goes to the nearest enemy, climbing onto platforms and
// jumping pits and obstacles on the way, turns to face it and shoots, steps out of a grenade's
// reach, and deploys the selected gadget when the chips pay for it. With no enemy on the field
// it walks the level from end to end.
#include "bot/bot_settings.h"
#include "bot/scene_view.h"

namespace gb {

/// What the bot does with the controls this frame.
struct FightMove {
  Vec2 stick;
  bool shot = false;    // tap "Shot"
  bool deploy = false;  // tap "Deploy"
  float jump = 0;       // > 0: press "Jump" and hold it this many seconds
};

class FightPolicy {
 public:
  explicit FightPolicy(const BotSettings& settings) : m_settings(settings) {}

  /// The move for this frame; `dt` is the game time since the last call.
  FightMove Decide(const SceneView& view, float dt);

 private:
  /// A walking step toward `goalX`, standing on `goal` when it is given.
  struct Step {
    int dir = 0;
    float jump = 0;
  };
  FightMove Choose(const SceneView& view, float dt);
  bool ShotComing(const SceneView& view) const;
  Step Walk(const SceneView& view, float goalX, const Surface* goal, bool mayClimb = true);
  /// Onto `goal` from beside its edge on `side` (-1 left, 1 right, 0 the nearer).
  Step Climb(const SceneView& view, const Surface& goal, int side);
  Step InAir(const SceneView& view, Step step) const;
  const Surface* CeilingAhead(const SceneView& view, int dir) const;
  bool GapAhead(const SceneView& view, int dir, float goalX) const;
  /// Whether level geometry stands across the height `y` between two points: a shot there
  /// would crash into it.
  bool Blocked(const SceneView& view, float y, float fromX, float toX) const;
  /// The height above the feet of the highest obstacle whose side is within `distance` ahead,
  /// or 0.
  float ObstacleAhead(const SceneView& view, int dir, float distance) const;
  bool Dodge(const SceneView& view, FightMove& move);
  void Fight(const SceneView& view, const EnemyView& enemy, FightMove& move);
  void Patrol(const SceneView& view, FightMove& move);
  void Unstick(const SceneView& view, FightMove& move, float dt);

  BotSettings m_settings;
  float m_shotWait = 0;
  float m_deployWait = 0;
  float m_stuckFor = 0;
  Vec2 m_lastPosition;
  int m_patrolDir = 1;
  float m_backOff = 0;
  float m_retreat = 0;  // stepping back from an enemy too close, toward m_retreatDir
  int m_retreatDir = 0;
  int m_backDir = 0;
  bool m_climbing = false;  // jumped to get onto m_climb
  Surface m_climb;
  int m_climbInto = 0;
  bool m_plan = false;  // going over m_planGoal, from its side m_planSide
  Surface m_planGoal;
  int m_planSide = 0;
  float m_planLeft = 0;
};

}  // namespace gb
