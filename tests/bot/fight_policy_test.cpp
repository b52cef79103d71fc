// The fight policy's choices on scenes built by hand: what a player would do in each.
#include "bot/fight_policy.h"

#include <gtest/gtest.h>

namespace {

using gb::EnemyView;
using gb::FightMove;
using gb::FightPolicy;
using gb::GrenadeView;
using gb::SceneView;
using gb::Surface;

// Hands the fight policy scenes built by hand and checks the stick, shot, jump and deploy it
// answers with. The Decide helper makes a new policy for a single frame, so nothing carries over
// from one call to the next. Tests of behaviour that spans frames keep one policy and call it
// repeatedly, because it remembers such things as a step back under way. No physics runs here: the
// hero stays put until a test moves it.
constexpr float kDt = 1.0f / 60;

// A hero standing at x = 0 on a long ground, free to fight, facing right.
SceneView Flat() {
  SceneView v;
  // A surface is left, right, top and bottom: this ground runs from x = -40 to 40 with its top at
  // y = 0.
  v.surfaces = {{-40, 40, 0, -6}};
  v.hero.present = v.hero.alive = v.hero.grounded = v.hero.canFight = true;
  v.hero.facingRight = true;
  return v;
}

FightMove Decide(const SceneView& v) {
  FightPolicy policy{gb::BotSettings{}};
  return policy.Decide(v, kDt);
}

TEST(FightPolicy, DoesNothingWhileABoardHoldsTheFight) {
  SceneView v = Flat();
  // The one difference from the next test's scene, where the same enemy is shot at.
  v.hero.canFight = false;
  v.enemies = {{{3, 0}, 10}};
  const FightMove m = Decide(v);
  EXPECT_EQ(m.stick.x, 0);
  EXPECT_FALSE(m.shot);
  EXPECT_EQ(m.jump, 0);
}

TEST(FightPolicy, ShootsAnEnemyInFrontAndHoldsItsGround) {
  SceneView v = Flat();
  v.enemies = {{{3, 0}, 10}};
  const FightMove m = Decide(v);
  EXPECT_TRUE(m.shot);
  EXPECT_EQ(m.stick.x, 0);
}

TEST(FightPolicy, TurnsToAnEnemyBehindBeforeShooting) {
  SceneView v = Flat();
  v.enemies = {{{-3, 0}, 10}};
  const FightMove m = Decide(v);
  EXPECT_FALSE(m.shot);
  EXPECT_LT(m.stick.x, 0);
}

TEST(FightPolicy, WalksTowardAFarEnemyAndKeepsItsShots) {
  SceneView v = Flat();
  // 30 m to the right against 35 m to the left.
  v.enemies = {{{30, 0}, 10}, {{-35, 0}, 10}};
  const FightMove m = Decide(v);
  EXPECT_GT(m.stick.x, 0) << "the nearer enemy is to the right";
  EXPECT_FALSE(m.shot) << "out of range";
}

TEST(FightPolicy, JumpsAPitOnTheWay) {
  SceneView v = Flat();
  // The pit runs from 0.5 to 4.5 with its floor 1.6 below the ground, and the hero stands half a
  // metre from its edge.
  v.surfaces = {{-40, 0.5f, 0, -6}, {0.5f, 4.5f, -1.6f, -7.6f}, {4.5f, 40, 0, -6}};
  v.enemies = {{{30, 0}, 10}};
  const FightMove m = Decide(v);
  EXPECT_GT(m.stick.x, 0);
  EXPECT_GT(m.jump, 0);
}

TEST(FightPolicy, WalksOffAPlatformEdgeRatherThanJumping) {
  SceneView v = Flat();
  v.hero.position = {0, 3};
  // The platform ends at 0.5, 3 m up, but the ground goes on beneath it, so a walk off the edge
  // lands on the way to the enemy.
  v.surfaces = {{-40, 40, 0, -6}, {-3, 0.5f, 3, 2.5f}};
  v.enemies = {{{8, 0}, 10}};
  const FightMove m = Decide(v);
  EXPECT_GT(m.stick.x, 0);
  EXPECT_EQ(m.jump, 0);
}

TEST(FightPolicy, ClimbsOntoThePlatformOfAnEnemyAbove) {
  FightPolicy policy{gb::BotSettings{}};
  SceneView v = Flat();
  const Surface platform{3, 6, 3, 2.5f};
  v.surfaces.push_back(platform);
  v.enemies = {{{5, 3}, 10}};
  // Walks to the spot beside the platform's left edge, jumps there, steers onto it in the air.
  FightMove m = policy.Decide(v, kDt);
  EXPECT_GT(m.stick.x, 0);
  EXPECT_EQ(m.jump, 0);
  // 0.9 m left of the platform's edge at x = 3, clear of it for a jump straight up.
  v.hero.position = {2.1f, 0};
  m = policy.Decide(v, kDt);
  EXPECT_GT(m.jump, 0);
  EXPECT_EQ(m.stick.x, 0) << "straight up first: the edge would stop a slanted jump";
  v.hero.grounded = false;
  // Now above the platform's top at 3, so steering right brings the hero over it.
  v.hero.position = {2.1f, 3.5f};
  m = policy.Decide(v, kDt);
  EXPECT_GT(m.stick.x, 0);
}

TEST(FightPolicy, StepsAwayFromAGrenadeComingDown) {
  SceneView v = Flat();
  v.enemies = {{{8, 0}, 10}};
  // Position, then velocity: above and to the right of the hero, moving left and down toward it.
  v.grenades = {GrenadeView{{0.8f, 2}, {-2, -3}}};
  const FightMove m = Decide(v);
  EXPECT_LT(m.stick.x, 0);
  EXPECT_GT(m.jump, 0);
  EXPECT_FALSE(m.shot);
}

TEST(FightPolicy, DeploysTheGadgetOnlyWhenTheChipsPayForIt) {
  struct Case {
    int chips, cost;
    bool deploys;
  };
  // Chips equal to the cost are enough, and one fewer is not. In the last row -1 would pass a
  // plain chips >= cost test, yet nothing may be deployed.
  for (const Case c :
       {Case{40, 20, true}, Case{20, 20, true}, Case{19, 20, false}, Case{-1, -1, false}}) {
    SceneView v = Flat();
    v.enemies = {{{3, 0}, 10}};
    v.chips = c.chips;
    v.gadgetCost = c.cost;
    const FightMove m = Decide(v);
    EXPECT_EQ(m.deploy, c.deploys) << c.chips << " chips, cost " << c.cost;
    // Exactly one of the two happens in each row: where the gadget stays in hand, the enemy at 3
    // is shot at.
    EXPECT_NE(m.deploy, m.shot) << "a shot on the same frame would take the throw's place";
  }
}

TEST(FightPolicy, WalksTheLevelWhenNoEnemyIsOnTheField) {
  SceneView v = Flat();
  const FightMove m = Decide(v);
  EXPECT_NE(m.stick.x, 0);
  EXPECT_FALSE(m.shot);
}

}  // namespace

namespace {

TEST(FightPolicy, StepsBackFromAnEnemyInsideTheMuzzlesReach) {
  FightPolicy policy{gb::BotSettings{}};
  SceneView v = Flat();
  v.enemies = {{{0.8f, 0}, 10}};
  EXPECT_LT(policy.Decide(v, kDt).stick.x, 0);
  // A new policy would stand still for an enemy at 3, so the stick still going left shows that the
  // first call's step is remembered.
  v.enemies = {{{3, 0}, 10}};
  EXPECT_LT(policy.Decide(v, kDt).stick.x, 0) << "the step back is finished first";
}

}  // namespace

namespace {

TEST(FightPolicy, JumpsAnEnemyShotAboutToHitAndNotOneFlyingAway) {
  struct Case {
    float x, speed;
    bool jumps;
  };
  // At 12 a second, a shot 2 away arrives in about 0.17 s from either side. The third flies away
  // from the hero, and the fourth, 9 away, needs 0.75 s, too long for a jump now.
  for (const Case c :
       {Case{2, -12, true}, Case{-2, 12, true}, Case{2, 12, false}, Case{9, -12, false}}) {
    SceneView v = Flat();
    v.enemies = {{{8, 0}, 10}};
    v.shots = {gb::ShotView{{c.x, 1.0f}, c.speed}};
    EXPECT_EQ(Decide(v).jump > 0, c.jumps) << "shot at " << c.x << " flying " << c.speed;
  }
}

}  // namespace

namespace {

TEST(FightPolicy, GoesOverABlockBetweenItAndAnEnemyInsteadOfShootingIt) {
  SceneView v = Flat();
  v.surfaces.push_back({1, 3, 1.4f, 0});  // a block
  v.enemies = {{{6, 0}, 10}};
  v.hero.position = {-3, 0};
  FightMove m = Decide(v);
  EXPECT_FALSE(m.shot);
  EXPECT_GT(m.stick.x, 0) << "to beside the block";
  EXPECT_EQ(m.jump, 0);
  // 0.9 m left of the block's edge at x = 1, the same gap as in the climb onto a platform.
  v.hero.position = {0.1f, 0};
  m = Decide(v);
  EXPECT_FALSE(m.shot);
  EXPECT_GT(m.jump, 0) << "up onto it";
}

TEST(FightPolicy, WaitsBackFromAPitThenGoesDownIntoItToFightAnEnemyThatStaysThere) {
  SceneView v = Flat();
  v.surfaces = {{-40, 0.5f, 0, -6}, {0.5f, 4.5f, -1.6f, -7.6f}, {4.5f, 40, 0, -6}};
  // On the pit's floor, 1.6 below the hero's feet.
  v.enemies = {{{4, -1.6f}, 10}};
  FightPolicy policy{gb::BotSettings{}};
  FightMove m = policy.Decide(v, kDt);
  EXPECT_FALSE(m.shot) << "the shot would fly over its head";
  EXPECT_LT(m.stick.x, 0) << "back from the edge, for it to come out by itself";
  v.hero.position = {-2, 0};  // back there, facing it
  // Four seconds of an unchanged scene on the same policy, which has to notice for itself that the
  // enemy is not coming out. Only the last frame's move is checked.
  for (int frame = 0; frame < 4 * 60; ++frame)
    m = policy.Decide(v, kDt);
  EXPECT_GT(m.stick.x, 0) << "it stayed down: after it";
  EXPECT_EQ(m.jump, 0) << "walks off the edge rather than jumping the pit";
}

}  // namespace

namespace {

TEST(FightPolicy, LeavesAPlatformAboveItsFightingSpotByTheNearerEdge) {
  SceneView v = Flat();
  // The right edge at 2 is 1 m away, the left one at -3 is 4 m away.
  v.hero.position = {1, 3};
  v.surfaces.push_back({-3, 2, 3, 2.5f});
  v.enemies = {{{5, 0}, 10}};  // the spot the fighting distance from it is right below
  EXPECT_GT(Decide(v).stick.x, 0);
}

TEST(FightPolicy, ACasualPlayerShootsAMomentLaterLosesSomeShotsAndDodgesLate) {
  gb::BotSettings casual;
  ASSERT_TRUE(gb::ApplySkill("casual", casual));
  EXPECT_FALSE(gb::ApplySkill("pro", casual));
  // Ten seconds in front of an enemy: when the first shot comes, and how many.
  auto shooting = [](const gb::BotSettings& settings, float& first) {
    SceneView v = Flat();
    v.enemies = {{{3, 0}, 10}};
    FightPolicy policy{settings};
    int shots = 0;
    // Stays -1 if no shot comes, which no check below would take for a time.
    first = -1;
    for (int i = 0; i < 600; ++i)
      if (policy.Decide(v, kDt).shot) {
        if (first < 0)
          first = i * kDt;
        ++shots;
      }
    return shots;
  };
  float expertFirst = 0, casualFirst = 0, unused = 0;
  const int expertShots = shooting(gb::BotSettings{}, expertFirst);
  const int casualShots = shooting(casual, unused);
  gb::BotSettings noMiss = casual;
  // With misses on, the first shot could be a lost one and the time measured would be that of a
  // later shot, so the delay is timed without them.
  noMiss.missShare = 0;
  shooting(noMiss, casualFirst);
  EXPECT_EQ(expertFirst, 0);
  EXPECT_NEAR(casualFirst, casual.aimDelay, 2 * kDt);
  // The ratio of shots should be the share not missed. The margin leaves room for chance and for
  // the shots lost to the aim delay at the start.
  EXPECT_NEAR(static_cast<float>(casualShots) / expertShots, 1 - casual.missShare, 0.08f);
  // A grenade coming down: the casual player's feet move only after a moment.
  SceneView v = Flat();
  v.enemies = {{{8, 0}, 10}};
  v.grenades = {GrenadeView{{0.8f, 2}, {-2, -3}}};
  FightPolicy policy{casual};
  int frames = 0;
  // Counts frames until the stick first goes left. The cap of 120 frames, 2 s, ends the loop if
  // the dodge never comes.
  while (policy.Decide(v, kDt).stick.x >= 0 && frames < 120)
    ++frames;
  EXPECT_NEAR(frames * kDt, casual.dodgeDelay, 2 * kDt);
}

}  // namespace
