#include "bot/fight_policy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace gb {
namespace {

using namespace terrain;

// Heights, in metres: an enemy whose feet are this far above the hero's stands on something to
// climb; a shot must cross an enemy's body this far inside its feet and top.
constexpr float kShotHeight = 1.5f;
constexpr float kShotMargin = 0.1f;
// How near an obstacle's side must be for a rising hero to stop pushing into it, in metres.
constexpr float kObstacleNear = 0.6f;
// Seconds the bot keeps to a climb it has chosen before it thinks again.
constexpr float kPlanFor = 6;
// Highest obstacle a hop clears on the run; a block is higher and takes a full jump.
constexpr float kHopOver = 0.9f;
// Highest step, above the feet, taken by running at it and jumping.
constexpr float kLowClimb = 2.0f;
// Seconds between two shots' taps, and between two gadgets.
constexpr float kShotEvery = 0.15f;
constexpr float kDeployEvery = 3;
// Seconds of dodging, lately, after which the hero fights on for a while regardless; how fast
// the dodging is forgotten.
constexpr float kDodgeAtMost = 4;
constexpr float kBraveFor = 5;
constexpr float kDodgeForget = 0.25f;
// Grenades: how near, sideways and above, the bot steps away from one.
constexpr float kGrenadeReach = 3.5f;
constexpr float kGrenadeAbove = 4;
constexpr float kStuckAfter = 0.8f;
// Seconds without getting half a metre sideways, and how long the hero then goes the other way.
constexpr float kNoProgressFor = 3;
constexpr float kTurnAwayFor = 0.7f;
// Closer than this an enemy is inside the muzzle's reach or about to strike; the hero steps
// back so long.
constexpr float kTooClose = 1.2f;
constexpr float kRetreatFor = 0.3f;
// Seconds before an enemy shot arrives that the hero jumps it.
constexpr float kShotWarning = 0.25f;
constexpr float kBackOff = 0.3f;
// How far from a pit's edge the hero waits for an enemy down in it to come out.
constexpr float kRimDistance = 2.5f;
// How near a pit's wall the hero jumps out of it, and how long it steers out.
constexpr float kWallTakeoff = 1.0f;
constexpr float kEscapeFor = 0.6f;
// Seconds the hero waits for an enemy to come out of a pit before it goes down after it.
constexpr float kPitWaitFor = 3;
// More enemies than this down in a pit the hero does not go down among.
constexpr int kPitCrowd = 6;
// A jump over an enemy with no room to back away: how long it steers over.
constexpr float kVaultFor = 0.8f;
// The highest wall behind the hero it jumps back over, away from an enemy at close quarters.
constexpr float kVaultOver = 2.5f;
// How long the stick is held through a walk off an edge, and through a running jump.
constexpr float kWalkOffFor = 0.25f;
constexpr float kStepFor = 0.05f;
constexpr float kRunSpeed = 6;
constexpr float kRunningJumpFor = 0.8f;
// Seconds a route leg's jump may take to leave the ground.
constexpr float kLiftOff = 0.3f;
// Between waves: how far from the nearest place enemies appear the hero waits, and how long
// before it goes looking for them.
constexpr float kWaitBeside = 5;
constexpr float kWaitFor = 8;
// An enemy fought this long in one spot without losing any life is out of reach: it is let be so
// long, the hero staying clear of it. Within this distance an enemy is in the same spot.
constexpr float kHopelessAfter = 10;
constexpr float kLetBeFor = 60;
constexpr float kSameSpot = 1.5f;
// An enemy let be is kept this far from, its blade out of reach.
constexpr float kClearOf = 3.5f;
// An enemy below this near sideways is under the hero's feet: it steps off.
constexpr float kUnderFeet = 0.9f;
// A new enemy this far from every enemy of the last frame has just appeared.
constexpr float kNewEnemy = 2.5f;

int Sign(float v) {
  return v > 0 ? 1 : v < 0 ? -1 : 0;
}

bool Near(const std::vector<FightPolicy::Spot>& spots, Vec2 p) {
  return std::any_of(spots.begin(), spots.end(), [&](const FightPolicy::Spot& s) {
    return (s.position - p).Length() < kSameSpot;
  });
}

const EnemyView* Nearest(const SceneView& view, const std::vector<FightPolicy::Spot>& skip) {
  const EnemyView* best = nullptr;
  float bestCost = std::numeric_limits<float>::infinity();
  for (const EnemyView& e : view.enemies) {
    if (Near(skip, e.position))
      continue;
    const float cost = std::abs(e.position.x - view.hero.position.x) +
                       2 * std::abs(e.position.y - view.hero.position.y);
    if (cost < bestCost) {
      bestCost = cost;
      best = &e;
    }
  }
  return best;
}

}  // namespace

const char* FightPolicy::reason() const {
  switch (m_doing) {
    case Doing::Walking:
      return "";
    case Doing::Committed:
      return "commit";
    case Doing::Dodging:
      return "dodge";
    case Doing::EscapingAPit:
      return "escape";
    case Doing::ShootingInLine:
      return "inline";
    case Doing::WaitingAtAPit:
      return "pitwait";
    case Doing::FollowingARoute:
      return "route";
    case Doing::KeepingClear:
      return "clear";
    case Doing::TurningAway:
      return "noprogress";
  }
  return "";
}

bool FightPolicy::ShotComing(const SceneView& view) const {
  const Vec2 h = view.hero.position;
  for (const ShotView& shot : view.shots) {
    const float ahead = (h.x - shot.position.x) * Sign(shot.speed);
    const float above = shot.position.y - h.y;
    if (ahead > 0 && ahead < std::abs(shot.speed) * kShotWarning && above > 0 &&
        above < kBodyHeight + 0.3f)
      return true;
  }
  return false;
}

FightMove FightPolicy::Decide(const SceneView& view, float dt) {
  FightMove move = Choose(view, dt);
  // A shot coming at the body: jump it, and keep the fight going underneath.
  if (view.hero.canFight && view.hero.grounded && ShotComing(view))
    move.jump = std::max(move.jump, kHop);
  return move;
}

FightMove FightPolicy::Choose(const SceneView& view, float dt) {
  FightMove move;
  m_shotWait -= dt;
  m_deployWait -= dt;
  m_plan.left -= dt;
  m_commit.left -= dt;
  m_lastDt = dt;
  WatchSpawns(view);
  m_jump.seconds += dt;
  m_jump.airborne = m_jump.airborne || !view.hero.grounded;
  const EnemyView* target = Nearest(view, m_targets.letBe);
  WatchTarget(view.hero.canFight ? target : nullptr, dt);
  if (!view.hero.canFight) {
    m_stuck.seconds = 0;
    return move;
  }
  m_doing = Doing::Walking;
  if (m_commit.left > 0) {
    m_doing = Doing::Committed;
    move.stick = {static_cast<float>(m_commit.dir), 0};
    return move;
  }
  // Dodging for long gets nothing done: after a while the hero takes its chances and fights.
  m_dodge.braveFor -= dt;
  if (m_dodge.braveFor <= 0 && Dodge(view, move)) {
    m_doing = Doing::Dodging;
    if ((m_dodge.lately += dt) > kDodgeAtMost) {
      m_dodge.lately = 0;
      m_dodge.braveFor = kBraveFor;
    }
    return move;
  }
  m_dodge.lately = std::max(0.0f, m_dodge.lately - dt * kDodgeForget);
  if (m_retreat.left > 0) {
    m_retreat.left -= dt;
    const Step step = Walk(view, view.hero.position.x + m_retreat.dir * 3.0f, nullptr);
    move.stick = {static_cast<float>(step.dir), 0};
    move.jump = step.jump;
    return move;
  }
  if (KeepClear(view, move))
    return move;
  if (target) {
    m_spawns.idleFor = 0;
    if (!PitAt(view, target->position))
      m_pitWait = 0;
    Fight(view, *target, move);
  } else {
    m_spawns.idleFor += dt;
    if (!Wait(view, move))
      Patrol(view, move);
  }
  Unstick(view, move, dt);
  return move;
}

FightPolicy::Step FightPolicy::Walk(const SceneView& view, float goalX, const Surface* goal,
                                    bool mayClimb) {
  const Vec2 h = view.hero.position;
  Step step;
  step.dir = goalX > h.x + 0.3f ? 1 : goalX < h.x - 0.3f ? -1 : 0;
  if (!view.hero.grounded)
    return InAir(view, step);
  m_climb.on = false;
  if (m_plan.on && mayClimb) {
    const Surface& goal = m_plan.goal;
    if (m_plan.left > 0 && !(goal.Covers(h.x) && std::abs(h.y - goal.top) < kStepHeight))
      return Climb(view, goal, m_plan.side);
    m_plan.on = false;
  }
  const bool goalBelow = goal && goal->top < h.y - kStepHeight;
  if (step.dir == 0 && goalBelow) {
    // Right above the goal: off the nearer edge of what the hero stands on.
    if (const Surface* on = view.SurfaceUnder(h))
      step.dir = h.x - on->left < on->right - h.x ? -1 : 1;
    else  // resting on a corner over it: off the corner, toward the goal's middle
      step.dir = h.x < (goal->left + goal->right) / 2 ? 1 : -1;
  }
  if (step.dir == 0)
    return step;
  if (!goalBelow && GapAhead(view, step.dir, goalX)) {
    // A platform low over the gap would stop the jump and drop the hero in: walk down into
    // it instead and climb out on the far side.
    const float ceilingFrom = h.x + step.dir * SideReach(view.hero);
    const float ceilingTo = h.x + step.dir * kPitWidth;
    if (!LowCeiling(view, h.y, std::min(ceilingFrom, ceilingTo), std::max(ceilingFrom, ceilingTo)))
      step.jump = kFullJump;
  } else if (const float height = ObstacleAhead(view, step.dir, kObstacleAhead); height > 0) {
    // Under a low ceiling there is no room to jump the obstacle: go over the ceiling instead.
    const Surface* ceiling = mayClimb ? CeilingAhead(view, step.dir) : nullptr;
    if (ceiling) {
      m_plan.on = true;
      m_plan.goal = *ceiling;
      m_plan.side = -step.dir;
      m_plan.left = kPlanFor;
      return Climb(view, *ceiling, -step.dir);
    }
    step.jump = height > kHopOver ? kFullJump : kHop;
  }
  return step;
}

FightPolicy::Step FightPolicy::InAir(const SceneView& view, Step step) const {
  const Vec2 h = view.hero.position;
  if (m_climb.on) {
    // Steer onto the platform once the feet are near its top.
    const Surface& goal = m_climb.onto;
    const bool near = h.x > goal.left - 2.5f && h.x < goal.right + 2.5f;
    return {near && h.y > goal.top - 0.8f ? m_climb.into : 0, 0};
  }
  // Rising beside an obstacle: pushing into its side would hold the hero there.
  if (step.dir != 0 && ObstacleAhead(view, step.dir, kObstacleNear) > 0)
    step.dir = 0;
  return step;
}

FightPolicy::Step FightPolicy::Climb(const SceneView& view, const Surface& goal, int side) {
  const Vec2 h = view.hero.position;
  if (!view.hero.grounded)
    return InAir(view, {});
  if (side == 0)
    side = std::abs(h.x - goal.left) < std::abs(h.x - goal.right) ? -1 : 1;
  // A low step is jumped like a block, on the run: a jump straight up first could meet a
  // platform above.
  if (goal.top - h.y <= kLowClimb && !goal.Covers(h.x))
    return Walk(view, side < 0 ? goal.left + 1 : goal.right - 1, nullptr, /*mayClimb=*/false);
  const float takeoff = side < 0 ? goal.left - kTakeoff : goal.right + kTakeoff;
  if (std::abs(h.x - takeoff) < 0.5f) {
    m_climb.on = true;
    m_climb.onto = goal;
    m_climb.into = -side;
    const float height = goal.top - h.y;
    return {0, height > kHopReach ? kFullJump : kHop};
  }
  return Walk(view, takeoff, nullptr, /*mayClimb=*/false);
}

bool FightPolicy::Dodge(const SceneView& view, FightMove& move) {
  const Vec2 h = view.hero.position;
  bool coming = false;
  for (const GrenadeView& g : view.grenades) {
    const float dx = h.x - g.position.x;
    const float above = g.position.y - h.y;
    if (std::abs(dx) > kGrenadeReach || above > kGrenadeAbove || above < -1)
      continue;
    // Seen late: a player needs a moment before the feet move.
    coming = true;
    if ((m_dodge.grenadeFor += m_lastDt) < m_settings.dodgeDelay)
      return false;
    int away = Sign(dx);
    if (std::abs(dx) < 0.2f)
      away = g.velocity.x > 0 ? -1 : 1;
    const Step step = Walk(view, h.x + away * 4, nullptr);
    move.stick = {static_cast<float>(away), 0};
    move.jump = step.jump;
    if (std::abs(dx) < 1.5f && view.hero.grounded)
      move.jump = std::max(move.jump, kHop);
    return true;
  }
  if (!coming)
    m_dodge.grenadeFor = 0;
  return false;
}

void FightPolicy::Fight(const SceneView& view, const EnemyView& enemy, FightMove& move) {
  const HeroView& h = view.hero;
  const float dx = enemy.position.x - h.position.x;
  // Heights compare from the ground under the hero: a jump does not change where it fights.
  const Surface* under = h.grounded ? nullptr : view.SurfaceUnder(h.position, 0, kDropDepth);
  const float dy = enemy.position.y - (under ? under->top : h.position.y);
  const int toward = dx >= 0 ? 1 : -1;
  const bool inFront = (toward > 0) == h.facingRight;
  // A shot flies straight at the muzzle's height: the enemy's body must be across it.
  const float muzzle = h.position.y + h.muzzle;
  const bool inLine = muzzle > enemy.position.y + kShotMargin &&
                      muzzle < enemy.position.y + enemy.height - kShotMargin &&
                      !Blocked(view, muzzle, h.position.x, enemy.position.x);
  const bool sameLevel = std::abs(dy) < kStepHeight;
  // Down in a pit nothing is in line and everything comes at the hero: out first.
  // An enemy down in the same pit, far enough and in line, is shot from there.
  const Surface* heroPit = h.grounded ? PitAt(view, h.position) : nullptr;
  const bool samePit = heroPit && heroPit == PitAt(view, enemy.position);
  if (heroPit && !(samePit && inLine && std::abs(dx) >= kTooClose)) {
    m_doing = Doing::EscapingAPit;
    EscapePit(view, *heroPit, enemy, move);
    return;
  }
  if ((inLine || sameLevel) && std::abs(dx) < kTooClose && h.grounded) {
    // Shots leave the muzzle beyond an enemy this close, and its touch hurts: step back first,
    // or over it where there is no room behind.
    const float backX = h.position.x - toward * kTooClose;
    const bool room = view.SurfaceUnder({backX, h.position.y}, kStepHeight, 0.5f) &&
                      ObstacleAhead(view, -toward, kTooClose) == 0;
    if (!room) {
      // Back over a low wall behind, else over the enemy, unless a wall stands beyond it too.
      const float behind = ObstacleAhead(view, -toward, kTooClose);
      const bool wallBeyond = ObstacleAhead(view, toward, std::abs(dx) + kTooClose) > 0;
      const int over = behind > 0 && behind <= kVaultOver && wallBeyond ? -toward : toward;
      move.stick = {static_cast<float>(over), 0};
      move.jump = kFullJump;
      Commit(over, kVaultFor);
      return;
    }
    m_retreat.left = kRetreatFor;
    m_retreat.dir = -toward;
    const Step step = Walk(view, h.position.x + m_retreat.dir * 3.0f, nullptr);
    move.stick = {static_cast<float>(step.dir), 0};
    move.jump = step.jump;
    return;
  }
  if (inLine && std::abs(dx) <= m_settings.shootRange) {
    m_doing = Doing::ShootingInLine;
    if (!inFront) {
      move.stick = {static_cast<float>(toward), 0};
    } else if (std::abs(dx) > m_settings.keepDistance + 1) {
      const Step step = Walk(view, enemy.position.x, nullptr);
      move.stick = {static_cast<float>(step.dir), 0};
      move.jump = step.jump;
    }
  } else if (const Surface* pit = dy < -kStepHeight ? PitAt(view, enemy.position) : nullptr) {
    // It may come out of the pit on its own: wait back from the edge on this side, facing it.
    // One that stays down is fought down there, from the pit's far side.
    m_pitWait += m_lastDt;
    m_doing = Doing::WaitingAtAPit;
    const int side = h.position.x < (pit->left + pit->right) / 2 ? -1 : 1;
    const float rim = side < 0 ? pit->left : pit->right;
    // Down on a side with room to shoot from: this one, or over the pit to the other.
    const float half = SideReach(h);
    const float landing = side < 0 ? pit->left + half : pit->right - half;
    const float farLanding = side < 0 ? pit->right - half : pit->left + half;
    // Down there with a few, not into a crowd: a crowd comes out on its own.
    const auto inPit =
        std::count_if(view.enemies.begin(), view.enemies.end(),
                      [&](const EnemyView& e) { return PitAt(view, e.position) == pit; });
    if (m_pitWait > kPitWaitFor && inPit <= kPitCrowd) {
      Step step;
      if (std::abs(enemy.position.x - landing) > kTooClose + 1)
        step = Walk(view, landing, pit);
      else if (std::abs(enemy.position.x - farLanding) > kTooClose + 1)
        step = Walk(view, farLanding - side * kRimDistance, nullptr);
      else
        step = Walk(view, landing, pit);
      move.stick = {static_cast<float>(step.dir), 0};
      move.jump = step.jump;
      return;
    }
    const Step step = Walk(view, rim + side * kRimDistance, nullptr);
    move.stick = {static_cast<float>(step.dir != 0 ? step.dir : inFront ? 0 : toward), 0};
    move.jump = step.jump;
    return;
  } else {
    const Surface* stand = view.SurfaceUnder(enemy.position, kStepHeight, 3.0f);
    // Below: to a spot on its level, the fighting distance away on the hero's side.
    float goalX = enemy.position.x;
    const bool clear =
        !Blocked(view, h.position.y + kStepHeight * 2, h.position.x, enemy.position.x);
    if (sameLevel && clear) {
      // Too low for a shot to hit, nothing between: keep away from its touch.
      goalX = enemy.position.x - toward * m_settings.keepDistance;
    } else if (dy < -kStepHeight && stand)
      goalX = std::clamp(enemy.position.x - toward * m_settings.keepDistance, stand->left + 0.5f,
                         std::max(stand->left + 0.5f, stand->right - 0.5f));
    Step step;
    // Onto the enemy's own stretch first: a spot the fighting distance away may lie on another
    // one, from where the enemy is no nearer.
    if (!FollowRoute(view, enemy.position, step))
      step = stand && dy > kShotHeight ? Climb(view, *stand, 0) : Walk(view, goalX, stand);
    move.stick = {static_cast<float>(step.dir), 0};
    move.jump = step.jump;
  }
  if (m_climb.on && !h.grounded)
    move.stick = {static_cast<float>(InAir(view, {}).dir), 0};  // a climb under way goes on
  if (!inFront || std::abs(dx) > m_settings.shootRange || !inLine) {
    m_inLineFor = 0;
    return;
  }
  // A player sees the enemy in line a moment before the first shot.
  if ((m_inLineFor += m_lastDt) < m_settings.aimDelay)
    return;
  if (m_shotWait > 0)
    return;
  m_shotWait = kShotEvery;
  if (m_settings.missShare > 0 &&
      std::uniform_real_distribution<float>(0, 1)(m_aim) < m_settings.missShare)
    return;  // this one goes wide
  // A throw and a shot on one frame: the shot goes and the throw is lost. One or the other.
  if (view.gadgetCost > 0 && view.chips >= view.gadgetCost && m_deployWait <= 0) {
    move.deploy = true;
    m_deployWait = kDeployEvery;
  } else {
    move.shot = true;
  }
}

void FightPolicy::EscapePit(const SceneView& view, const Surface& pit, const EnemyView& enemy,
                            FightMove& move) {
  const float x = view.hero.position.x;
  // Out toward an enemy up on the ground; from one down in the pit too, over the wall on the
  // hero's side of it, never past it.
  const bool inPit = PitAt(view, enemy.position) == &pit;
  const float from = inPit ? enemy.position.x : (pit.left + pit.right) / 2;
  const int side = inPit ? (x >= from ? 1 : -1) : (enemy.position.x >= from ? 1 : -1);
  const float wall = side > 0 ? pit.right : pit.left;
  move.stick = {static_cast<float>(side), 0};
  if (std::abs(wall - x) < kWallTakeoff) {
    move.jump = kFullJump;
    Commit(side, kEscapeFor);
    m_pitWait = 0;
  }
}

bool FightPolicy::FollowRoute(const SceneView& view, Vec2 goal, Step& step) {
  const Vec2 h = view.hero.position;
  if (!view.hero.grounded)
    return false;
  m_route.Learn(view.surfaces);
  const int from = m_route.SpanAt(h);
  if (m_jump.leg && !m_jump.airborne && m_jump.seconds < kLiftOff) {
    // The jump is under way; the feet have not left the ground yet.
    step = {m_climb.on ? 0 : m_jump.leg->dir, 0};
    return true;
  }
  if (m_jump.leg) {
    // Down again after a leg's jump: somewhere else than it led, it failed.
    if (from != m_jump.leg->to)
      m_route.Failed(*m_jump.leg);
    m_jump.leg.reset();
  }
  const int to = m_route.SpanAt(goal, 3.0f);
  if (from < 0 || to < 0 || from == to)
    return false;
  const std::optional<Leg> leg = m_route.First(from, h.x, to);
  if (!leg)
    return false;
  m_plan.on = m_climb.on = false;
  m_doing = Doing::FollowingARoute;
  const float dx = leg->takeoff - h.x;
  const bool there = leg->jump == 0 ? dx * leg->dir <= 0.1f : std::abs(dx) < 0.25f;
  if (!there) {
    step = {dx > 0 ? 1 : -1, 0};
    return true;
  }
  if (leg->jump == 0) {
    // Just past the edge: a narrow stretch below is not run over.
    step = {leg->dir, 0};
    Commit(leg->dir, std::clamp((std::abs(leg->landing - leg->takeoff) + 0.2f) / kRunSpeed,
                                kStepFor, kWalkOffFor));
    return true;
  }
  m_jump.leg = leg;
  m_jump.airborne = false;
  m_jump.seconds = 0;
  if (leg->running) {
    step = {leg->dir, leg->jump};
    Commit(leg->dir, kRunningJumpFor);
    return true;
  }
  // Straight up beside the ledge, steering over it once the feet are above its top.
  const Span& onto = m_route.spans()[static_cast<size_t>(leg->to)];
  m_climb.on = true;
  m_climb.onto = {onto.left, onto.right, onto.top, onto.surface.bottom};
  m_climb.into = leg->dir;
  step = {0, leg->jump};
  return true;
}

void FightPolicy::WatchTarget(const EnemyView* target, float dt) {
  for (Spot& s : m_targets.letBe)
    s.seconds -= dt;
  std::erase_if(m_targets.letBe, [](const Spot& s) { return s.seconds <= 0; });
  if (!target) {
    m_targets.current = {};
    return;
  }
  // Fought in one spot, and none of the shots tell: out of reach of them.
  if ((target->position - m_targets.current.position).Length() >= kSameSpot ||
      target->hP < m_targets.current.hP) {
    m_targets.current = {target->position, 0, target->hP};
    return;
  }
  if ((m_targets.current.seconds += dt) > kHopelessAfter) {
    m_targets.letBe.push_back({m_targets.current.position, kLetBeFor});
    m_targets.current = {};
  }
}

bool FightPolicy::KeepClear(const SceneView& view, FightMove& move) {
  const Vec2 h = view.hero.position;
  for (const EnemyView& e : view.enemies) {
    const float dx = e.position.x - h.x;
    const float dy = e.position.y - h.y;
    // Let be and near, or right under the feet (the hero may stand on its head).
    const bool underFeet =
        std::abs(dx) < kUnderFeet && dy < -kStepHeight && dy > -kBodyHeight * 1.5f;
    if (!underFeet && (std::abs(dx) >= kClearOf || std::abs(dy) >= kClearOf ||
                       !Near(m_targets.letBe, e.position)))
      continue;
    const int away = dx > 0 ? -1 : 1;
    m_doing = Doing::KeepingClear;
    if (ObstacleAhead(view, away, kObstacleAhead) > kVaultOver) {
      // A high wall that way: over the enemy instead.
      move.stick = {static_cast<float>(-away), 0};
      if (view.hero.grounded) {
        move.jump = kFullJump;
        Commit(-away, kVaultFor);
      }
      return true;
    }
    const Step step = Walk(view, h.x + away * 4.0f, nullptr, /*mayClimb=*/false);
    move.stick = {static_cast<float>(step.dir), 0};
    move.jump = step.jump;
    if (view.hero.grounded && ObstacleAhead(view, away, kObstacleAhead) > 0) {
      // A wall that way, a pit's maybe: over it, out of reach.
      move.stick = {static_cast<float>(away), 0};
      move.jump = kFullJump;
      Commit(away, kEscapeFor);
    }
    return true;
  }
  return false;
}

void FightPolicy::Commit(int dir, float seconds) {
  m_commit.dir = dir;
  m_commit.left = seconds;
  m_retreat.left = 0;
  m_plan.on = m_climb.on = false;
}

void FightPolicy::WatchSpawns(const SceneView& view) {
  for (const EnemyView& e : view.enemies) {
    bool known = false;
    for (const Vec2& old : m_spawns.lastEnemies)
      known = known || (e.position - old).Length() < kNewEnemy;
    if (known)
      continue;
    bool seen = false;
    for (const Vec2& s : m_spawns.places)
      seen = seen || (e.position - s).Length() < kNewEnemy;
    if (!seen)
      m_spawns.places.push_back(e.position);
  }
  m_spawns.lastEnemies.clear();
  for (const EnemyView& e : view.enemies)
    m_spawns.lastEnemies.push_back(e.position);
}

bool FightPolicy::Wait(const SceneView& view, FightMove& move) {
  if (m_spawns.places.empty() || m_spawns.idleFor > kWaitFor)
    return false;
  const Vec2 h = view.hero.position;
  Vec2 lo = m_spawns.places.front(), hi = lo;
  for (const Vec2& s : m_spawns.places) {
    lo = s.x < lo.x ? s : lo;
    hi = s.x > hi.x ? s : hi;
  }
  // On the hero's side of the places, facing them.
  const float mid = (lo.x + hi.x) / 2;
  const int side = h.x < mid ? -1 : 1;
  const Vec2 place = side < 0 ? lo : hi;
  const float goal = place.x + side * kWaitBeside;
  Step step;
  if (!FollowRoute(view, {goal, place.y}, step) && !FollowRoute(view, place, step))
    step = Walk(view, goal, nullptr);
  const bool facing = (side < 0) == view.hero.facingRight;
  move.stick = {static_cast<float>(step.dir != 0 ? step.dir : facing ? 0 : -side), 0};
  move.jump = step.jump;
  return true;
}

void FightPolicy::Patrol(const SceneView& view, FightMove& move) {
  if (view.surfaces.empty())
    return;
  float left = std::numeric_limits<float>::infinity();
  float right = -left;
  for (const Surface& s : view.surfaces) {
    left = std::min(left, s.left);
    right = std::max(right, s.right);
  }
  const float goal = m_patrolDir > 0 ? right - 3 : left + 3;
  if (std::abs(goal - view.hero.position.x) < 1)
    m_patrolDir = -m_patrolDir;
  const Step step = Walk(view, goal, nullptr);
  move.stick = {static_cast<float>(step.dir), 0};
  move.jump = step.jump;
}

void FightPolicy::Unstick(const SceneView& view, FightMove& move, float dt) {
  const Vec2 h = view.hero.position;
  if (m_backOff.left > 0) {
    m_backOff.left -= dt;
    move.stick = {static_cast<float>(m_backOff.dir), 0};
    move.jump = 0;
    return;
  }
  // Standing still on purpose is not being stuck; hanging in the air without moving is, even
  // with the stick let go: the hero rests on a corner.
  const bool moving =
      (move.stick.x == 0 && view.hero.grounded) || (h - m_stuck.lastPosition).Length() > 0.3f;
  if (moving) {
    m_stuck.lastPosition = h;
    m_stuck.seconds = 0;
  }
  // Jumping up and down in one place for long is stuck too: something over the hero stops
  // every jump. Away the other way for a moment, and think again from there.
  if ((move.stick.x == 0 && view.hero.grounded) || std::abs(h.x - m_stuck.progressX) > 0.5f) {
    m_stuck.progressX = h.x;
    m_stuck.noProgress = 0;
  } else if ((m_stuck.noProgress += dt) > kNoProgressFor) {
    m_doing = Doing::TurningAway;
    m_stuck.noProgress = 0;
    m_stuck.wantedDir = move.stick.x != 0 ? Sign(move.stick.x) : m_stuck.wantedDir;
    Commit(m_stuck.wantedDir > 0 ? -1 : 1, kTurnAwayFor);
    m_stuck.wantedDir = -m_stuck.wantedDir;
    return;
  }
  if (moving)
    return;
  m_stuck.seconds += dt;
  if (m_stuck.seconds <= kStuckAfter)
    return;
  m_stuck.seconds = 0;
  if (!view.hero.grounded && move.stick.x == 0) {
    // Off the corner one way, then the other the next time.
    m_backOff.left = kBackOff;
    m_backOff.dir = m_backOff.dir > 0 ? -1 : 1;
  } else if (view.hero.grounded) {
    move.jump = std::max(move.jump, kFullJump);
  } else {
    // Caught on a corner in the air: step back and let it drop.
    m_backOff.left = kBackOff;
    m_backOff.dir = move.stick.x > 0 ? -1 : 1;
  }
}

}  // namespace gb
