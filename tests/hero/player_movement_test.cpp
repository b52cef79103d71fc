/*
 * Drives a hero through small worlds with simulated stick and buttons, then reads position, speed,
 * muzzle and shots back from the components. An input set through the world takes effect in the
 * frames run after it, so the tests set it, run ticks of 0.02 s and only then check. Jump, run and
 * muzzle tests go through the input, while the attack tests call the shooting methods directly.
 * The upgrade levels are static values read while the hero starts, so they have to be set before
 * Build.
 */
#include <gtest/gtest.h>

#include <limits>

#include "combat/plasma_b01.h"
#include "engine/audio.h"
#include "hero/hero_fixture.h"
#include "progress/player.h"

namespace {

using gbtest::FieldOf;
using gbtest::HeroWorld;

// The boost speed as read after a tick: the physics step that follows has already pulled it.
constexpr float kBoostAfterStep = 0.6f * 15 - 9.81f * 3.5f * 0.02f;

TEST(PlayerMovement, TheStickRunsOnlyPastHalfWayAndTurnsTheHeroByTheNextFrame) {
  struct Case {
    float x;
    bool runs;
    bool facesRight;
    float moved;  // in 25 ticks of 0.12 m; a reversal takes its first step in the old facing
  };
  // The threshold is strict: 0.5 stands still and 0.51 runs. The reversal gives 0.12 - 24 x 0.12 =
  // -2.76 m. A stick too weak to run does not turn the hero either.
  const Case cases[] = {{0.5f, false, true, 0},
                        {-0.5f, false, true, 0},
                        {0.51f, true, true, 3.0f},
                        {-0.51f, true, false, -2.76f},
                        {0.0f, false, true, 0}};
  for (const Case& c : cases) {
    HeroWorld w;
    w.Build();
    const float x0 = w.HeroAt().x;
    w.Stick({c.x, c.x == 0 ? 0.9f : 0.0f});  // x 0 is mostly up: a deflection that does not run
    w.Seconds(0.5f);
    EXPECT_EQ(FieldOf(*w.movement, "isRunning").get<bool>(), c.runs) << c.x;
    EXPECT_EQ(w.movement->moveRight, c.facesRight) << c.x;
    EXPECT_NEAR(w.HeroAt().x - x0, c.moved, 1e-3f) << c.x;
    EXPECT_EQ(w.hero->transform().mirrored(), !c.facesRight) << c.x;
  }
}

// The stick counts as standing up to and including 0.5, so the shot must use case 1 and not the
// running case 2.
TEST(PlayerMovement, AStickAtHalfShootsFromTheStandingMuzzle) {
  HeroWorld w;
  w.Build();
  w.Stick({0.5f, 0});
  w.Frames(2);
  w.Press("Shot");
  w.Frames(1);
  EXPECT_EQ(w.attack->caseCannon, 1);
  ASSERT_EQ(w.Fired(), std::vector<std::string>{"bullet01"});
}

TEST(PlayerMovement, ShotAndDeployInOneFrameFireOnlyTheShotAndThePauseHoldsTheThrow) {
  HeroWorld w;
  w.Build();
  w.Press("Shot");
  w.Press("Deploy");
  w.Frames(1);
  EXPECT_EQ(w.Fired(), std::vector<std::string>{"bullet01"});
  // Both buttons are let go so that the next Deploy is a new press.
  w.Release("Shot");
  w.Release("Deploy");
  w.Frames(5);
  w.Press("Deploy");  // 0.12 s after the shot: still inside the 0.3 s pause
  w.Frames(1);
  EXPECT_EQ(w.Fired().size(), 1u);
  w.Release("Deploy");
  // The second throw comes 17 ticks after the shot, 0.34 s, just past the 0.3 s pause.
  w.Frames(10);
  w.Press("Deploy");
  w.Frames(1);
  EXPECT_EQ(w.Fired(), (std::vector<std::string>{"bullet01", "capsule"}));
}

TEST(PlayerMovement, AHeldJumpRisesAtSixTenthsOfTheForceForFourTenthsOfASecond) {
  HeroWorld w;
  w.Build();
  const float y0 = w.HeroAt().y;
  w.Press("Jump");
  w.Frames(1);
  EXPECT_NEAR(w.VelocityY(), kBoostAfterStep, 1e-3f) << "the press tick already holds the boost";
  w.Frames(18);  // 0.38 s of boost
  EXPECT_NEAR(w.VelocityY(), kBoostAfterStep, 1e-3f);
  // The speed is constant during the boost, so 19 ticks of about 8.31 m/s give a rise of about
  // 3.16 m.
  EXPECT_NEAR(w.HeroAt().y - y0, 19 * kBoostAfterStep * 0.02f, 0.02f);
  // This makes 22 ticks, 0.44 s. One tick of gravity without the boost already brings 8.31 down to
  // about 7.63, under the limit of 8.
  w.Frames(3);
  EXPECT_LT(w.VelocityY(), 0.6f * 15 - 1) << "after 0.4 s gravity takes over though it is held";
}

TEST(PlayerMovement, OnlyATakeOffPlaysTheJumpSoundNotAFallFromALedge) {
  struct Case {
    const char* what;
    gb::Vec2 start;
    bool press;
    size_t sounds;
  };
  // In the 0.5 s of the test a free fall covers about 4.3 m, so the start at 3 m lands and the
  // start at 8 m is still in the air.
  for (const Case& c : {Case{"a jump from the floor", {0, 0.02f}, true, 1},
                        Case{"off a ledge, falling to the floor", {0, 3}, false, 0},
                        Case{"a press in the air", {0, 8}, true, 0}}) {
    HeroWorld w;
    gb::AudioClip jump;
    jump.samples.assign(44100, 8000);  // longer than the test, so its voice stays counted
    // The clip is declared before the audio system and so outlives the mixer that plays it.
    auto audio = gb::InstallAudio(w.world, /*silent=*/true);
    w.Build(c.start);
    w.movement->jumpSound = &jump;
    if (c.press)
      w.Press("Jump");
    w.Seconds(0.5f);
    EXPECT_EQ(audio->mixer().voiceCount(), c.sounds) << c.what;
  }
}

TEST(PlayerMovement, AnEarlyReleaseGivesALowerJump) {
  // Returns the highest rise seen in the 80 ticks after the release. Nothing is sampled during the
  // hold, which is enough for 30 held ticks: the boost ends at 0.4 s and the top comes about 0.24
  // s later, after the release at 0.6 s.
  auto peak = [](int heldFrames) {
    HeroWorld w;
    w.Build();
    const float y0 = w.HeroAt().y;
    w.Press("Jump");
    w.Frames(heldFrames);
    w.Release("Jump");
    float top = 0;
    for (int i = 0; i < 80; ++i) {
      w.Frames(1);
      top = std::max(top, w.HeroAt().y - y0);
    }
    return top;
  };
  const float tap = peak(3), full = peak(30);
  EXPECT_GT(full, 4.0f) << "a held jump reaches the high platforms";
  EXPECT_LT(tap, 2.0f);
  EXPECT_GT(tap, 0.5f);
}

TEST(PlayerMovement, ACeilingEndsTheBoostAtOnce) {
  HeroWorld w;
  w.Build();
  w.Block("Ceiling", {0, 2.65f}, {4, 0.5f});  // its underside 2.4 m up, 0.68 m over the head
  w.Press("Jump");
  float top = 0;
  // At about 0.17 m a tick the head meets the ceiling around the fifth tick, long before the boost
  // would run out by itself. The counter must read zero in the same frame that reports the hit.
  for (int i = 0; i < 30; ++i) {
    w.Frames(1);
    top = std::max(top, w.HeroAt().y);
    if (w.movement->headHit) {
      EXPECT_FLOAT_EQ(FieldOf(*w.movement, "jumpTimeCounter").get<float>(), 0.0f);
      break;
    }
  }
  EXPECT_TRUE(w.movement->headHit);
  w.Frames(3);
  EXPECT_LT(w.VelocityY(), 0.6f * 15) << "held, but the boost is over";
  EXPECT_LT(top, 0.7f);
}

TEST(PlayerMovement, AReleaseOnTheGroundLeavesABoostForAnAirborneHold) {
  // The ledge reaches from x -4.5 to -1.5 and exists before the hero is built on top of it.
  HeroWorld w;
  w.Block("Ledge", {-3, 2.5f}, {3, 1});  // top at 3 m
  w.Build({-3, 3.02f});
  w.Press("Jump");
  w.Frames(1);
  // Only one tick of the 0.4 s is used, and the rest has to survive the landing for the last check
  // to hold.
  w.Release("Jump");
  w.Frames(40);  // down again, standing
  ASSERT_TRUE(w.movement->isGrounded);
  w.Stick({1, 0});
  // The edge is 1.5 m away, about 13 steps of 0.12 m, so 60 ticks are ample and only keep a
  // failure from looping forever.
  for (int i = 0; i < 60 && w.movement->isGrounded; ++i)
    w.Frames(1);
  ASSERT_FALSE(w.movement->isGrounded) << "walked off the ledge";
  w.Stick({0, 0});
  w.Press("Jump");  // a press in the air starts nothing, but the hold finds the boost
  w.Frames(2);
  EXPECT_NEAR(w.VelocityY(), kBoostAfterStep, 1e-3f);
}

TEST(PlayerMovement, TheMuzzleFollowsTheHerosState) {
  struct Case {
    const char* state;
    gb::Vec2 stick;
    gb::Vec2 start;
    int caseCannon;
    const char* muzzle;
  };
  const Case cases[] = {{"standing", {0, 0}, {0, 0.02f}, 1, "IdleCannon"},
                        {"running", {1, 0}, {0, 0.02f}, 2, "RunCannon"},
                        {"airborne", {0, 0}, {0, 8}, 3, "JumpCannon"}};
  for (const Case& c : cases) {
    HeroWorld w;
    w.Build(c.start);
    w.Stick(c.stick);
    // Two frames let the state settle before the shot picks its muzzle.
    w.Frames(2);
    w.Press("Shot");
    w.Frames(1);
    EXPECT_EQ(w.attack->caseCannon, c.caseCannon) << c.state;
    gb::GameObject* shot = nullptr;
    for (auto* p : w.world.FindObjectsOfType<PlasmaB01>())
      shot = &p->gameObject();
    ASSERT_NE(shot, nullptr) << c.state;
    const gb::Vec3 muzzle = w.hero->Find(c.muzzle)->transform().position();
    // Shot and muzzle are read after the very frame that fires, and the tolerance leaves no room
    // for a step of flight.
    EXPECT_NEAR(shot->transform().position().x, muzzle.x, 1e-4f) << c.state;
    EXPECT_NEAR(shot->transform().position().y, muzzle.y, 1e-4f) << c.state;
  }
  HeroWorld w;
  w.Build();
  // No frame runs before the two calls, so both see the 0 set here.
  w.attack->caseCannon = 0;
  w.attack->ShootABullet(true);
  w.attack->ShootGadget(true);
  EXPECT_TRUE(w.Fired().empty()) << "no muzzle for an unknown case";
}

TEST(PlayerMovement, NothingMovesOrFiresWhileAnEventIsOn) {
  HeroWorld w;
  w.Build();
  MatchInfo::eventIsOn = true;
  w.Stick({1, 0});
  w.Press("Shot");
  w.Press("Jump");
  w.Seconds(0.3f);
  // One step of running would be 0.12 m and one tick of boost about 0.17 m, so both tolerances
  // would catch a single tick of movement.
  EXPECT_NEAR(w.HeroAt().x, 0, 1e-3f);
  EXPECT_NEAR(w.HeroAt().y, 0, 0.05f);
  EXPECT_TRUE(w.Fired().empty());
}

TEST(PlayerAttackSet, TheShotFollowsAttackPowerWithinOneFrame) {
  struct Case {
    int power;
    const char* shot;
  };
  // Both sides of the limits at 70, 120, 200 and 300 are tried: the limit itself belongs to the
  // stronger shot.
  const Case cases[] = {{69, "bullet01"},       {70, "bullet02"},       {119, "bullet02"},
                        {120, "bullet03"},      {199, "bullet03"},      {200, "powerBullet01"},
                        {299, "powerBullet01"}, {300, "powerBullet02"}, {449, "powerBullet02"},
                        {450, "powerBullet03"}};
  HeroWorld w;
  w.Build();
  w.attack->caseCannon = 1;
  for (const Case& c : cases) {
    w.attack->attackPower = c.power;
    // The shot kind is brought up to date by a frame, not by writing attackPower.
    w.Frames(1);
    w.attack->ShootABullet(false);
    const auto shots = w.world.FindObjectsOfType<PlasmaB01>();
    ASSERT_FALSE(shots.empty());
    // Earlier shots may still be in the world, so the newest is taken from the end.
    const PlasmaB01* shot = shots.back();
    EXPECT_EQ(shot->gameObject().name(), c.shot) << c.power;
    EXPECT_EQ(shot->attackPower, c.power);
    EXPECT_FALSE(shot->moveRight);
  }
}

TEST(PlayerAttackSet, UpgradesRaiseAttackHitPointsAndDefenceAtStart) {
  Player::plasmaLvl = 3;
  Player::healthLvl = 2;
  Player::defensedLvl = 4;
  HeroWorld w;
  w.Build();
  // Cleared once the hero has started: the bonuses are already in its own fields, and static
  // levels would carry over to heroes built later.
  Player::plasmaLvl = Player::healthLvl = Player::defensedLvl = 0;
  EXPECT_EQ(w.attack->attackPower, 46);
  EXPECT_EQ(w.life->maxHP, 140);
  EXPECT_EQ(w.life->hP, 140);
  EXPECT_EQ(w.life->defense, 4);
}

TEST(PlayerAttackSet, UpgradeBonusesOfHugeLevelsSaturateInsteadOfOverflowing) {
  // Adding or multiplying at this level would overflow a signed int, so the sums must stop at the
  // largest int.
  Player::plasmaLvl = Player::healthLvl = Player::defensedLvl = std::numeric_limits<int>::max();
  HeroWorld w;
  w.Build();
  Player::plasmaLvl = Player::healthLvl = Player::defensedLvl = 0;
  EXPECT_EQ(w.attack->attackPower, std::numeric_limits<int>::max());
  EXPECT_EQ(w.life->maxHP, std::numeric_limits<int>::max());
  EXPECT_EQ(w.life->defense, std::numeric_limits<int>::max());
}

}  // namespace
