#pragma once
// How the autoplay bot fights: it goes to the nearest enemy, climbing onto platforms and
// jumping pits and obstacles on the way, turns to face it and shoots, steps out of a grenade's
// reach, and deploys the selected gadget when the chips pay for it. With no enemy on the field
// it walks the level from end to end.
#include "bot/bot_settings.h"
#include "bot/route.h"
#include "bot/scene_view.h"
#include "bot/terrain.h"

#include <random>
#include <vector>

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
  /// A place an enemy stands and for how long (or how long it is let be).
  struct Spot {
    Vec2 position;
    float seconds = 0;
    int hP = 0;
  };

  explicit FightPolicy(const BotSettings& settings) : m_settings(settings) {}

  /// The move for this frame; `dt` is the game time since the last call.
  FightMove Decide(const SceneView& view, float dt);
  /// What the last move was for ("route", "inline", "escape", "commit", ...; empty: walking).
  const char* reason() const { return m_why; }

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
  bool Dodge(const SceneView& view, FightMove& move);
  void Fight(const SceneView& view, const EnemyView& enemy, FightMove& move);
  void Patrol(const SceneView& view, FightMove& move);
  /// Learns where enemies appear: a new enemy far from where the old ones were.
  void WatchSpawns(const SceneView& view);
  /// Between waves: beside the places enemies appear, on the hero's side of them.
  bool Wait(const SceneView& view, FightMove& move);
  void Unstick(const SceneView& view, FightMove& move, float dt);
  /// Out of the pit the hero stands in, over the wall away from `enemy`.
  void EscapePit(const SceneView& view, const Surface& pit, const EnemyView& enemy,
                 FightMove& move);
  /// Toward `goal` over the level's surfaces when it lies on another stretch than the hero's
  /// feet; false when it is on the same one or no way leads there.
  bool FollowRoute(const SceneView& view, Vec2 goal, Step& step);
  /// Counts how long the target has been fought in one spot; one that stays there too long is
  /// let be for a while.
  void WatchTarget(const EnemyView* target, float dt);
  /// Away from an enemy that is let be, out of its reach.
  bool KeepClear(const SceneView& view, FightMove& move);
  /// Holds the stick toward `dir` for `seconds`, whatever comes up meanwhile.
  void Commit(int dir, float seconds);

  BotSettings m_settings;
  Route m_route;
  const char* m_why = "";    // what the last move was for, for the trace
  std::optional<Leg> m_leg;  // the jump of a route leg last taken, until the feet are down
  bool m_legAirborne = false;
  float m_legFor = 0;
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
  Spot m_target;
  std::vector<Spot> m_ignored;  // out of reach: let be for a while
  std::vector<Vec2> m_spawns;   // where enemies have appeared
  std::vector<Vec2> m_lastEnemies;
  float m_idleFor = 0;
  float m_pitWait = 0;  // an enemy has stayed down in a pit so long
  float m_lastDt = 0;
  float m_dodging = 0;  // seconds spent dodging lately
  float m_braveFor = 0;
  float m_progressX = 0;  // where the hero last got half a metre sideways, and how long ago
  float m_noProgress = 0;
  int m_wantedDir = 1;
  int m_commitDir = 0;  // a jump out of a pit or over an enemy, carried through
  float m_commitLeft = 0;
  float m_inLineFor = 0;   // the target has stood in line this long
  float m_grenadeFor = 0;  // a grenade has been coming this long
  // Which shots go wide: the bot's own draws, so the game's random source runs as it would.
  std::minstd_rand m_aim{1};
};

}  // namespace gb
