#pragma once
// How the autoplay bot fights: it goes to the nearest enemy, climbing onto platforms and
// jumping pits and obstacles on the way, turns to face it and shoots, steps out of a grenade's
// reach, and deploys the selected gadget when the chips pay for it. With no enemy on the field
// it walks the level from end to end.
#include "bot/bot_settings.h"
#include "bot/route.h"
#include "bot/scene_view.h"
#include "bot/terrain.h"

#include <optional>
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
  const char* reason() const;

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

  /// What the last move was for, as reason() names it.
  enum class Doing {
    Walking,
    Committed,
    Dodging,
    EscapingAPit,
    ShootingInLine,
    WaitingAtAPit,
    FollowingARoute,
    KeepingClear,
    TurningAway,
  };
  /// A mode that holds the stick one way for a while, whatever comes up meanwhile.
  struct Held {
    int dir = 0;
    float left = 0;  // seconds
  };
  /// A jump onto a platform under way: steering onto it once the feet are near its top.
  struct ClimbJump {
    bool on = false;
    Surface onto;
    int into = 0;
  };
  /// A climb chosen to get over a low ceiling: kept to for a while before the bot thinks again.
  struct ClimbPlan {
    bool on = false;
    Surface goal;
    int side = 0;  // the goal's side it goes up from
    float left = 0;
  };
  /// The jump of a route leg last taken, until the feet are down again.
  struct LegJump {
    std::optional<Leg> leg;
    bool airborne = false;
    float seconds = 0;
  };
  /// Dodging gets nothing done for long: past a while of it the hero is brave for a while.
  struct Dodging {
    float lately = 0;      // seconds spent dodging lately
    float braveFor = 0;    // fighting on regardless
    float grenadeFor = 0;  // a grenade has been coming this long
  };
  /// Whether the hero gets anywhere: not moving, or not getting half a metre sideways.
  struct Stuck {
    float seconds = 0;
    Vec2 lastPosition;
    float progressX = 0;  // where the hero last got half a metre sideways
    float noProgress = 0;
    int wantedDir = 1;
  };
  /// The enemy fought and the ones out of reach, let be for a while.
  struct Targets {
    Spot current;
    std::vector<Spot> letBe;
  };
  /// Where enemies appear, learnt as they come, and how long none has been on the field.
  struct Spawns {
    std::vector<Vec2> places;
    std::vector<Vec2> lastEnemies;
    float idleFor = 0;
  };

  BotSettings m_settings;
  Route m_route;
  Doing m_doing = Doing::Walking;
  // The modes that run over several frames. Choose looks at them in this order: committed,
  // dodging, retreating, then keeping clear of an enemy let be, fighting, waiting, patrolling;
  // backing off a corner comes after, when the hero is stuck.
  Held m_commit;  // a jump out of a pit or over an enemy, carried through
  Dodging m_dodge;
  Held m_retreat;  // stepping back from an enemy too close
  Held m_backOff;  // off a corner the hero rests on
  // The moves under way inside a walk.
  ClimbJump m_climb;
  ClimbPlan m_plan;
  LegJump m_jump;
  Stuck m_stuck;
  Targets m_targets;
  Spawns m_spawns;
  // Timers of the controls and the aim.
  float m_shotWait = 0;
  float m_deployWait = 0;
  float m_inLineFor = 0;  // the target has stood in line this long
  float m_pitWait = 0;    // an enemy has stayed down in a pit so long
  float m_lastDt = 0;
  int m_patrolDir = 1;
  // Which shots go wide: the bot's own draws, so the game's random source runs as it would.
  std::minstd_rand m_aim{1};
};

}  // namespace gb
