// The three attackers share one brain: these tests run its rules on each member.
#include <gtest/gtest.h>

#include "combat/enemy_fixture.h"
#include "combat/granade.h"
#include "combat/plasma_b01.h"
#include "combat/razor_blade.h"
#include "engine/log.h"
#include "engine/random.h"

namespace {

using gbtest::EnemyField;
using gbtest::Peek;
using gbtest::Poke;

// Plays the same scenarios with AttackSword, AttackGun and Attack_Throw through templates, and
// checks what is particular to one of them in tests of its own. A typical scenario builds an
// EnemyField, adds a target and an enemy, and calls Begin to run the first frame and open the
// fight. It then hands the enemy its target or sets private fields by name, and steps frames of
// 0.02 s. The outcome is read from position, facing, reflected fields, the captured log and
// animator triggers. No animation system runs, so the tests call the keyframe methods themselves.
enum class Act { WalksToward, WalksAway, Turns, Attacks, Stands };
const char* Name(Act a) {
  // Indexed by the value of Act, so the words must keep the order of the enumerators.
  const char* names[] = {"walks toward", "walks away", "turns", "attacks", "stands"};
  return names[static_cast<int>(a)];
}

// One physics tick of an enemy holding a target at `distance` on `side` (+1 right, -1 left).
template <class A>
Act OneTick(float distance, int side, bool facing, bool canWalk) {
  EnemyField f;
  Life_Attributes& target = f.Target("Hero", {side * distance, 0});
  A& enemy = f.Enemy<A>({0, 0});
  f.Begin();
  Movement& move = *enemy.movement;
  // Facing the target means moveRight equals side > 0. With the target on the left (side -1) and
  // facing wanted, an enemy that looks right has moveRight == facing, the two sides of the test
  // differ, and it is flipped.
  if ((side > 0) != (move.moveRight == facing))
    move.Flip();
  // Handed over directly, so the tick tests the reaction to a held target and not the search for
  // one.
  enemy.targetedEnemy = &target.gameObject();
  Poke(enemy, "canWalk", canWalk);
  const bool wasRight = move.moveRight;
  f.Frames(1);
  const float dx = enemy.transform().position().x;
  // The turn is tested first, so a tick that turned the enemy counts as Turns whatever else it
  // did. The trigger comes before the position for the same reason.
  if (move.moveRight != wasRight)
    return Act::Turns;
  if (gbtest::Trigger(enemy, "Attack"))
    return Act::Attacks;
  // Multiplying by side makes the sign mean toward (+) or away (-) for a target on either side.
  // The 0.001 margin keeps rounding from counting as a step.
  if (dx * side > 0.001f)
    return Act::WalksToward;
  if (dx * side < -0.001f)
    return Act::WalksAway;
  return Act::Stands;
}

// The distances between which an attacker stands and attacks. The larger one comes first: {3, 2}
// is the band from 2 to 3 units.
struct Band {
  float max, min;
};

// Runs one tick for each mix of distance, facing and leave to walk, with the target on both sides.
// The band only places the targets; it is not written to the enemy, so it has to match the
// distances the component starts with.
template <class A>
void CheckBandTable(Band band) {
  struct Case {
    const char* where;
    float distance;
    bool facing, canWalk;
    Act expected;
  };
  // For the sword's {3, 2} these are 4.5, 2.5 and 1.5: beyond the band, in its middle and short of
  // it.
  const float far = band.max + 1.5f, inside = (band.max + band.min) / 2, close = band.min - 0.5f;
  // Beyond or inside the band, an enemy that looks away turns even when it may not walk. Too
  // close, the roles swap: one that faces its target turns its back first, and only with its back
  // to it does it walk away.
  const Case cases[] = {
      {"far", far, true, true, Act::WalksToward},    {"far", far, true, false, Act::Stands},
      {"far", far, false, true, Act::Turns},         {"far", far, false, false, Act::Turns},
      {"band", inside, true, true, Act::Attacks},    {"band", inside, true, false, Act::Attacks},
      {"band", inside, false, true, Act::Turns},     {"band", inside, false, false, Act::Turns},
      {"close", close, true, true, Act::Turns},      {"close", close, true, false, Act::Turns},
      {"close", close, false, true, Act::WalksAway}, {"close", close, false, false, Act::Stands},
  };
  for (int side : {1, -1})
    for (const Case& c : cases) {
      const Act got = OneTick<A>(c.distance, side, c.facing, c.canWalk);
      EXPECT_EQ(got, c.expected) << c.where << (c.facing ? ", facing" : ", facing away")
                                 << (c.canWalk ? ", can walk" : ", cannot walk")
                                 << (side > 0 ? ", target right" : ", target left") << ": "
                                 << Name(got) << " instead of " << Name(c.expected);
    }
}

TEST(EnemyAttackers, EachKeepsItsTargetInsideItsAttackBand) {
  CheckBandTable<AttackSword>({3, 2});
  CheckBandTable<AttackGun>({15, 4});
  CheckBandTable<Attack_Throw>({22, 17});
}

TEST(EnemyAttackers, TheAttackTimerStartsAtOnceAndThenWaitsThePause) {
  EnemyField f;
  // 2.5 lies inside the sword's band of 2 to 3, so nothing but the timer could hold the attack
  // back.
  Life_Attributes& target = f.Target("Hero", {2.5f, 0});
  AttackSword& sword = f.Enemy<AttackSword>({0, 0});
  f.Begin();
  sword.targetedEnemy = &target.gameObject();
  f.Frames(1);
  EXPECT_TRUE(gbtest::Trigger(sword, "Attack"));
  // The fixture's startTimeBtwAttack, still whole after the tick that attacked.
  EXPECT_FLOAT_EQ(Peek(sword, "timeBtwAttack").get<float>(), 5);
  EXPECT_FALSE(gbtest::Walking(sword)) << "stands to attack";
}

// A gunner or thrower walking away from a target that came too close, toward or away from a wall.
template <class A>
A& Cornered(EnemyField& f, float wallSide, Band template_) {
  // The wall's near face is at -2.1 on the left or 1.4 on the right, and it reaches from -1 to 3
  // in height, across the enemy's detectors.
  f.Block("Wall", {wallSide < 0 ? -2.3f : 1.6f, 1}, {0.4f, 4}, gbtest::kWallLayer);
  // The band is set before the enemy wakes, so it is the one the tests expect back once the target
  // is lost.
  A& enemy = f.Enemy<A>({0, 0}, [&](A& a, Movement&) {
    a.maxDistance = template_.max;
    a.minDistance = template_.min;
  });
  f.Begin();
  // Created after Begin, so the first frame has no target to find.
  Life_Attributes& target = f.Target("Hero", {0.5f, 0});  // too close, on the right
  enemy.targetedEnemy = &target.gameObject();
  Poke(enemy, "canWalk", true);
  if (enemy.movement->moveRight)
    enemy.movement->Flip();  // back to the target: walks left
  return enemy;
}

TEST(EnemyAttackers, AGunnerWalkingUpToAWallLetsItsTargetComeCloseAndLosingItRestoresItsBand) {
  struct Case {
    const char* wall;
    float side, minAfter;
  };
  // It walks left; only a wall on its way counts, not one behind it.
  const Case cases[] = {{"ahead", -1, 1}, {"behind", 1, 3}};
  for (const Case& c : cases) {
    EnemyField f;
    AttackGun& gun = Cornered<AttackGun>(f, c.side, {9, 3});
    f.Frames(1);
    EXPECT_FLOAT_EQ(gun.minDistance, c.minAfter) << "wall " << c.wall;
    EXPECT_FLOAT_EQ(gun.maxDistance, 9) << "wall " << c.wall;
    // The feet are now 5 units up, past the gunner's limit of 3, so the target is let go without
    // being killed or removed.
    gun.targetedEnemy->transform().SetPosition({0.5f, 5});  // leaves the vertical band
    f.Frames(2);
    EXPECT_EQ(gun.targetedEnemy.get(), nullptr) << "wall " << c.wall;
    EXPECT_FLOAT_EQ(gun.minDistance, 3) << "the template's band, wall " << c.wall;
    EXPECT_FLOAT_EQ(gun.maxDistance, 9) << "the template's band, wall " << c.wall;
  }
}

TEST(EnemyAttackers, AThrowerAtAWallShortensItsBandAndThrowsButNeverBackward) {
  struct Case {
    float force, forceAfter;
  };
  // From 17 / 22: four ticks with the wall ahead end at -3 / 2, 0.8 less force each tick,
  // but never below the floor of 1.5.
  const Case cases[] = {{5, 1.8f}, {2, 1.5f}};
  for (const Case& c : cases) {
    EnemyField f;
    Attack_Throw& thrower = Cornered<Attack_Throw>(f, -1, {22, 17});
    thrower.throwForce = c.force;
    // throwForce is changed after the enemy woke, so the remembered force that is put back later
    // has to be changed with it.
    Poke(thrower, "oldThrowForce", c.force);
    thrower.minThrowForce = 1.5f;
    // Two frames more than the four steps need. Each step lowers both ends by 5, and at -3 to 2
    // the target about half a unit away is no longer too close, so the band stays there.
    f.Frames(6);
    EXPECT_FLOAT_EQ(thrower.minDistance, -3) << c.force;
    EXPECT_FLOAT_EQ(thrower.maxDistance, 2) << c.force;
    EXPECT_NEAR(thrower.throwForce, c.forceAfter, 1e-4f) << c.force;
    // Losing the target by removal must restore the force as well as both ends of the band.
    f.world.Destroy(*thrower.targetedEnemy.get());
    f.Frames(2);
    EXPECT_FLOAT_EQ(thrower.minDistance, 17) << c.force;
    EXPECT_FLOAT_EQ(thrower.maxDistance, 22) << c.force;
    EXPECT_FLOAT_EQ(thrower.throwForce, c.force) << c.force;
  }
}

TEST(EnemyAttackers, AThrowerWithAShortBandKeepsItAboveZeroAtAWall) {
  EnemyField f;
  // One step of 5 takes 5 to 9 down to 0 to 4. The target is then inside the band, which leaves
  // frames to turn round and throw.
  Attack_Throw& thrower = Cornered<Attack_Throw>(f, -1, {9, 5});
  f.Frames(6);
  EXPECT_FLOAT_EQ(thrower.minDistance, 0);
  EXPECT_FLOAT_EQ(thrower.maxDistance, 4);
  EXPECT_TRUE(gbtest::Trigger(thrower, "Attack")) << "throws from inside the narrowed band";
}

TEST(EnemyAttackers, AThrowerWalkingAwayFromAWallBehindItKeepsItsBand) {
  EnemyField f;
  Attack_Throw& thrower = Cornered<Attack_Throw>(f, 1, {22, 17});
  f.Frames(6);
  EXPECT_FLOAT_EQ(thrower.minDistance, 17);
  // The force the fixture gave it, with nothing taken off.
  EXPECT_FLOAT_EQ(thrower.throwForce, 5);
}

// Hands over a target 3 units to the right and `height` up, and tells whether it is still held one
// tick later. At the heights where a drop is expected, its box is clear of the level rays about 1
// unit up, so a dropped target is not found again at once.
template <class A>
bool KeepsATargetAbove(float height) {
  EnemyField f;
  Life_Attributes& target = f.Target("Hero", {3, height});
  A& enemy = f.Enemy<A>({0, 0});
  f.Begin();
  enemy.targetedEnemy = &target.gameObject();
  f.Frames(1);
  return enemy.targetedEnemy.get() != nullptr;
}

TEST(EnemyAttackers, SwordAndGunDropATargetMoreThanThreeUnitsAwayUpOrDownTheThrowerSix) {
  EXPECT_TRUE(KeepsATargetAbove<AttackSword>(2.9f));
  EXPECT_FALSE(KeepsATargetAbove<AttackSword>(3.5f));
  EXPECT_FALSE(KeepsATargetAbove<AttackSword>(-3.5f));
  EXPECT_TRUE(KeepsATargetAbove<AttackGun>(2.9f));
  EXPECT_FALSE(KeepsATargetAbove<AttackGun>(3.5f));
  EXPECT_TRUE(KeepsATargetAbove<Attack_Throw>(3.5f));
  EXPECT_TRUE(KeepsATargetAbove<Attack_Throw>(-5.9f));
  EXPECT_FALSE(KeepsATargetAbove<Attack_Throw>(6.5f));
}

TEST(EnemyAttackers, ATargetThatDiesOrIsRemovedIsDropped) {
  for (bool removed : {false, true}) {
    EnemyField f;
    // Out of sight during Begin, so the sword holds it only because it is handed over below.
    Life_Attributes& target = f.Target("Hero", {2.5f, 5});  // above every ray
    AttackSword& sword = f.Enemy<AttackSword>({0, 0});
    f.Begin();
    sword.targetedEnemy = &target.gameObject();
    if (removed)
      f.world.Destroy(target.gameObject());
    else
      target.hP = 0;
    // Back at foot level and inside the band, where a living target would be kept, so only death
    // or removal can explain the drop. Destroy leaves the object in place until later in the
    // frame, so it can still be moved here.
    target.gameObject().transform().SetPosition({2.5f, 0});
    f.Frames(1);
    EXPECT_EQ(sword.targetedEnemy.get(), nullptr) << (removed ? "removed" : "dead");
  }
}

// Where a target stands, whether it is found, and how many log lines the second ray writes. With a
// target found, 0 lines mean the first ray hit it and 1 means the second did.
struct SightCase {
  const char* what;
  float x, y;
  bool sees;
  int secondRayLines;
};

// An attacker of kind A at the origin, a target at each case's place: found or not, and by
// which of its two rays.
template <class A>
void CheckSight(std::initializer_list<SightCase> cases) {
  for (const SightCase& c : cases) {
    gb::LogCapture log;
    EnemyField f;
    f.Target("Hero", {c.x, c.y});
    A& attacker = f.Enemy<A>({0, 0});
    // The log count also shows that the search stops at a hit: a second find in the next frame
    // would make it 2.
    f.Frames(2);
    EXPECT_EQ(attacker.targetedEnemy.get() != nullptr, c.sees) << c.what;
    EXPECT_EQ(log.Count("Second Ray found something"), c.secondRayLines) << c.what;
  }
}

TEST(EnemyAttackers, TargetsAreFoundByTheFrontRayThenTheBackRay) {
  // The last target's box begins at 1.5, above the detectors at 1.0, so distance is not what hides
  // it.
  CheckSight<AttackGun>({{"ahead", 12, 0, true, 0},
                         {"behind", -12, 0, true, 1},
                         {"too far", 21, 0, false, 0},
                         {"over the rays", 4, 1.5f, false, 0}});
}

TEST(EnemyAttackers, AThrowerLooksDownFirstThenAhead) {
  // Its first ray looks down from its back detector; the second along its facing.
  CheckSight<Attack_Throw>(
      {{"below", -0.3f, -6, true, 0}, {"ahead", 12, 0, true, 1}, {"behind", -12, 0, false, 0}});
}

TEST(EnemyAttackers, ASwordFighterWalkingToAFarTargetTakesAnIntruderOnTheWay) {
  EnemyField f;
  Life_Attributes& far = f.Target("Hero", {10, 0});
  AttackSword& sword = f.Enemy<AttackSword>({0, 0});
  f.Begin();
  sword.targetedEnemy = &far.gameObject();
  Poke(sword, "canWalk", true);
  // The fixture's enemies look only for the hero's layer, so layer 11 is added to the mask below;
  // otherwise the rays would pass the turret by.
  Life_Attributes& gadget = f.Target("Turret", {6, 0}, 11);
  sword.intruders = sword.intruders | (1 << 11);
  f.Frames(2);
  EXPECT_EQ(sword.targetedEnemy.get(), &gadget.gameObject());
}

TEST(EnemyAttackers, WithoutATargetTheWanderDieWalksStandsOrTurns) {
  struct Case {
    float dice;
    bool walks, turns;
    float diceAfter;
  };
  const Case cases[] = {
      {1.0f, true, false, 1.0f}, {2.0f, false, false, 2.0f}, {2.3f, false, true, 1.5f}};
  for (const Case& c : cases) {
    EnemyField f;
    AttackSword& sword = f.Enemy<AttackSword>({0, 0});
    f.Begin();
    Poke(sword, "canWalk", true);
    Poke(sword, "wanderDice", c.dice);
    // Time left on the die keeps this tick from rolling a new one over the value just set.
    Poke(sword, "timeBtwDice", 4);
    const bool right = sword.movement->moveRight;
    f.Frames(1);
    // At speed 2 one frame covers 0.04 units, well over the margin.
    EXPECT_EQ(sword.transform().position().x > 0.01f, c.walks) << c.dice;
    EXPECT_EQ(sword.movement->moveRight != right, c.turns) << c.dice;
    EXPECT_FLOAT_EQ(Peek(sword, "wanderDice").get<float>(), c.diceAfter) << c.dice;
  }
}

TEST(EnemyAttackers, TheFirstWanderTickRollsTheDieForSixSeconds) {
  gb::Random::Seed(7);
  EnemyField f;
  AttackSword& sword = f.Enemy<AttackSword>({0, 0});
  f.Begin();
  f.Frames(1);
  const float dice = Peek(sword, "wanderDice").get<float>();
  EXPECT_GE(dice, 0);
  EXPECT_LE(dice, 2.5f);
  // The tolerance leaves room for the tick's own 0.02 s to be taken off already.
  EXPECT_NEAR(Peek(sword, "timeBtwDice").get<float>(), 6, 0.05f);
}

TEST(EnemyAttackers, ADeadEnemyPaysItsChipsOnceStopsAndIsRemovedByItsAnimation) {
  gb::LogCapture log;
  EnemyField f;
  f.match->chips = 40;
  AttackGun& gun = f.Enemy<AttackGun>({0, 0}, [](AttackGun& g, Movement&) { g.chipsToGive = 5; });
  f.Begin();
  gun.life->hP = 0;
  // Ten frames with the enemy dead: a payment on each of them would push the chips far past 48.
  f.Frames(10);
  EXPECT_EQ(f.match->chips, 48) << "8 without a key cracker";
  EXPECT_EQ(log.Count("You had 40chips, but now you have 48"), 1);
  EXPECT_TRUE(gbtest::Trigger(gun, "Dead"));
  EXPECT_FALSE(gun.GetComponent<gb::BoxCollider2D>()->enabled());
  EXPECT_TRUE(gun.GetComponent<gb::Rigidbody2D>()->isKinematic);
  // Taken before the removal is asked for. The object is only marked at that point, so the pointer
  // can still be read.
  gb::GameObject* obj = &gun.gameObject();
  gun.DeadBye();
  EXPECT_TRUE(obj->destroyPending());
}

TEST(EnemyAttackers, TheDifficultyRaisesHitPointsAndAttackPower) {
  struct Case {
    int difficulty, hp, attack;
  };
  // Each level adds 40 hit points and 5 attack power here: level 3 gives 100 + 120 and 10 + 15.
  const Case cases[] = {{0, 100, 10}, {2, 180, 20}, {3, 220, 25}};
  for (const Case& c : cases) {
    gb::LogCapture log;
    EnemyField f(c.difficulty);
    AttackSword& sword =
        f.Enemy<AttackSword>({0, 0}, [](AttackSword& s, Movement&) { s.attackPower = 10; });
    f.Begin();
    EXPECT_EQ(sword.life->maxHP, c.hp) << c.difficulty;
    EXPECT_EQ(sword.life->hP, c.hp) << c.difficulty;
    EXPECT_EQ(sword.attackPower, c.attack) << c.difficulty;
    EXPECT_EQ(log.Count("dificulty level is " + std::to_string(c.difficulty)), 1);
  }
}

TEST(EnemyAttackers, EachWeaponHurtsAtItsKeyframe) {
  EnemyField f;
  // The blade's circle of 0.6 around (0.8, 0.8) overlaps the hero's box, which spans 0.6 to 1.2.
  Life_Attributes& hero = f.Target("Hero", {0.9f, 0});
  AttackSword& sword = f.Enemy<AttackSword>({0, 0}, [](AttackSword& s, Movement&) {
    s.attackPower = 12;
    s.attackRadius = 0.6f;
  });
  f.Begin();
  gb::LogCapture log;
  sword.SwordSwing();
  EXPECT_EQ(hero.hP, 88);
  EXPECT_EQ(log.Count("Enemy has attacked Hero with an attack power of 12"), 1);
}

TEST(EnemyAttackers, TheGunAndTheThrowHandTheirPowerDirectionAndTargetsToWhatTheyLaunch) {
  EnemyField f;
  // Each template is one named object with one component, so the launched thing can be found by
  // its name.
  gb::Template shot{"shot", "", {{"name", "Shot"}, {"components", {{{"type", "PlasmaB01"}}}}}};
  gb::Template blade{"blade", "", {{"name", "Blade"}, {"components", {{{"type", "RazorBlade"}}}}}};
  gb::Template grenade{
      "grenade", "", {{"name", "Grenade"}, {"components", {{{"type", "Granade"}}}}}};
  AttackGun& gun = f.Enemy<AttackGun>({0, 0}, [&](AttackGun& g, Movement&) {
    g.bullet = &shot;
    g.attackPower = 9;
    g.enemyLayerId01 = 8;
    g.enemyLayerId02 = 11;
  });
  Attack_Throw& thrower = f.Enemy<Attack_Throw>({0, 5}, [&](Attack_Throw& t, Movement&) {
    t.thingToThrow = &blade;
    t.attackPower = 7;
    t.throwForce = 4;
  });
  f.Begin();
  // Fired to the left, the shot shows that direction and muzzle follow the facing: the muzzle at
  // 0.9 is mirrored to -0.9. The thrower is left facing right.
  gun.movement->Flip();
  gun.ShotThatGun();
  thrower.ThrowingSomething();
  // The same thrower now launches the other kind, so both kinds must receive its power and force.
  thrower.thingToThrow = &grenade;
  thrower.ThrowingSomething();
  auto* p = f.world.Find("Shot")->GetComponent<PlasmaB01>();
  EXPECT_EQ(p->attackPower, 9);
  EXPECT_FALSE(p->moveRight);
  EXPECT_EQ(p->enemyLayerId01, 8);
  EXPECT_EQ(p->enemyLayerId02, 11);
  EXPECT_NEAR(f.world.Find("Shot")->transform().position().x, -0.9f, 1e-4f) << "at the muzzle";
  auto* r = f.world.Find("Blade")->GetComponent<RazorBlade>();
  EXPECT_EQ(r->attackPower, 7);
  EXPECT_TRUE(r->moveRight);
  EXPECT_FLOAT_EQ(r->thrownSpeed, 4);
  auto* g = f.world.Find("Grenade")->GetComponent<Granade>();
  EXPECT_EQ(g->attackPower, 7);
  EXPECT_FLOAT_EQ(g->thrownSpeed, 4);
  EXPECT_EQ(g->owner.get(), &thrower.gameObject());
}

}  // namespace

namespace {

// An enemy facing a target two metres up, in its band, held for `seconds`.
template <class A>
bool HoldsATargetAboveFor(float seconds) {
  EnemyField f;
  // The target's box starts at 2, above the level rays, so a target that was dropped would not be
  // picked up again and pass for one that was kept. The distance of 2.5 is inside the sword's band
  // but nearer than the minimum of the gun and the thrower.
  Life_Attributes& target = f.Target("Hero", {2.5f, 2});
  A& enemy = f.Enemy<A>({0, 0});
  f.Begin();
  if (!enemy.movement->moveRight)
    enemy.movement->Flip();
  enemy.targetedEnemy = &target.gameObject();
  f.Seconds(seconds);
  return enemy.targetedEnemy.get() != nullptr;
}

}  // namespace

TEST(EnemyAttackers, ATargetOnALowPlatformInsideTheVerticalBandIsKept) {
  // Out of a blade's reach or not, a target within the band stays the target.
  EXPECT_TRUE(HoldsATargetAboveFor<AttackSword>(8));
  // Eight seconds is well beyond the time after which a walled-off target is given up.
  EXPECT_TRUE(HoldsATargetAboveFor<AttackGun>(8));
  EXPECT_TRUE(HoldsATargetAboveFor<Attack_Throw>(8));
}

namespace {

// An enemy beside a wall (a pit's side) with its target a metre up beyond it, held for
// `seconds`. Turning to the target is undone by the walk's wall test within the frame.
template <class A>
bool HoldsATargetBeyondAWallFor(float seconds, bool wall) {
  EnemyField f;
  if (wall)
    f.Block("PitSide", {1.0f, 0.5f}, {0.4f, 3}, gbtest::kWallLayer);
  // A height of 1 is within every attacker's vertical limit, so only the wall can make the enemy
  // let go.
  Life_Attributes& target = f.Target("Hero", {3, 1});
  A& enemy = f.Enemy<A>({0, 0});
  f.Begin();
  if (!enemy.movement->moveRight)
    enemy.movement->Flip();
  enemy.targetedEnemy = &target.gameObject();
  Poke(enemy, "canWalk", true);
  f.Seconds(seconds);
  return enemy.targetedEnemy.get() != nullptr;
}

template <class A>
void CheckWalledOff(const char* name) {
  // The two runs with a wall bracket the patience between 1 and 3 s; the third shows that time
  // alone does not end the hold.
  EXPECT_TRUE(HoldsATargetBeyondAWallFor<A>(1, true)) << name << ": patience first";
  EXPECT_FALSE(HoldsATargetBeyondAWallFor<A>(3, true)) << name;
  EXPECT_TRUE(HoldsATargetBeyondAWallFor<A>(3, false)) << name << ": no wall, kept";
}

}  // namespace

TEST(EnemyAttackers, AnEnemyAWallKeepsFromFacingItsTargetGivesItUpAfterAWhile) {
  CheckWalledOff<AttackSword>("sword");
  CheckWalledOff<AttackGun>("gun");
  CheckWalledOff<Attack_Throw>("thrower");
}
