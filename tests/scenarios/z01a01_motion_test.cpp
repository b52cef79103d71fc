// In the first area the hero runs at a steady 6 m/s, and at 60 frames a second it is drawn
// moving the same 0.1 m on every frame (and so is the camera), although physics moves it only
// every 0.02 s.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/services.h"
#include "engine/anim.h"
#include "engine/input/script.h"
#include "engine/sprite.h"
#include "match/match_info.h"
#include "scenarios/goal_board.h"

namespace {

TEST(Scenario, InZ01A01TheRunningHeroAndTheCameraAreDrawnMovingEvenlyEveryFrame) {
  gb::Content content(std::string(GB_TEST_DATA) + "/../../content");
  std::vector<gb::LoadError> errors;
  ASSERT_TRUE(content.LoadProject(errors));
  gb::GameServices game(content, /*silent=*/true);
  ASSERT_TRUE(game.world.LoadSceneNow("Z01A01", errors));
  gbtest::SkipTheGoalBoard(game.world);
  gb::ScriptEvent run;
  run.t = 5.0;
  run.kind = gb::ScriptEvent::Stick;
  run.v = {1, 0};
  gb::ScriptSource script;
  script.SetEvents({run});
  const gb::GameObject* hero = game.world.Find("Hero");
  const gb::GameObject* camera = game.world.Find("CameraRig/Main Camera");
  ASSERT_TRUE(hero && camera);
  // The extremes start out reversed, so the first measured step replaces both.
  float heroLo = 1e9f, heroHi = -1e9f, camLo = 1e9f, camHi = -1e9f;
  float heroX = 0, camX = 0;
  for (int frame = 0; game.world.time().unscaledTime < 7.4; ++frame) {
    script.Pump(game.world);
    game.world.Frame(1.0f / 60);
    const float h = game.render.DrawnPosition(*hero).x, c = game.render.DrawnPosition(*camera).x;
    // Measured once the camera has left the wall behind and caught up with the run.
    if (game.world.time().unscaledTime > 6.6) {
      heroLo = std::min(heroLo, h - heroX), heroHi = std::max(heroHi, h - heroX);
      camLo = std::min(camLo, c - camX), camHi = std::max(camHi, c - camX);
    }
    // Kept on the unmeasured frames too; otherwise the first measured step would be the whole
    // distance from 0, not that of one frame.
    heroX = h, camX = c;
  }
  EXPECT_NEAR(heroLo, 0.1f, 0.01f);
  EXPECT_NEAR(heroHi, 0.1f, 0.01f);
  // The camera may ease a little, so it is held to looser limits than the hero: a least step and a
  // small spread, with no exact speed.
  EXPECT_GT(camLo, 0.08f) << "no frame where the camera stands still";
  EXPECT_LT(camHi - camLo, 0.02f);
}

// Samples the animator's state at chosen moments of one scripted run: before a shot, during it,
// after it, and during a second shot fired in the air.
TEST(Scenario, InZ01A01AShotWhileRunningOrInTheAirKeepsTheLegsMoving) {
  gb::Content content(std::string(GB_TEST_DATA) + "/../../content");
  std::vector<gb::LoadError> errors;
  ASSERT_TRUE(content.LoadProject(errors));
  gb::GameServices game(content, /*silent=*/true);
  ASSERT_TRUE(game.world.LoadSceneNow("Z01A01", errors));
  gbtest::SkipTheGoalBoard(game.world);
  auto event = [](double t, gb::ScriptEvent::Kind kind, const char* name, gb::Vec2 v = {}) {
    gb::ScriptEvent e;
    e.t = t;
    e.kind = kind;
    e.name = name;
    e.v = v;
    return e;
  };
  using K = gb::ScriptEvent;
  gb::ScriptSource script;
  // Jump stays held from 6.0 to 6.3, so the second shot at 6.15 and the sample at 6.22 both fall
  // within the rise.
  script.SetEvents({event(5.0, K::Stick, "", {1, 0}), event(5.5, K::Press, "Shot"),
                    event(5.55, K::Release, "Shot"), event(6.0, K::Press, "Jump"),
                    event(6.15, K::Press, "Shot"), event(6.2, K::Release, "Shot"),
                    event(6.3, K::Release, "Jump")});
  const gb::Animator* animator = game.world.Find("Hero")->GetComponent<gb::Animator>();
  // Goes on from where the last call stopped, so the times must be asked in ascending order; an
  // earlier one would run no frame and return the present state. The script is pumped before the
  // frame so that a due event already counts in it.
  auto stateAt = [&](double t) {
    while (game.world.time().unscaledTime < t) {
      script.Pump(game.world);
      game.world.Frame(1.0f / 60);
    }
    return animator->state;
  };
  EXPECT_EQ(stateAt(5.4), "run");
  // The button went up at 5.55, so the shooting state has to outlast the press; by 5.9 it has to
  // be over.
  EXPECT_EQ(stateAt(5.6), "shoot_run");
  EXPECT_EQ(stateAt(5.9), "run") << "back to running after the shot";
  EXPECT_EQ(stateAt(6.22), "shoot_air") << "rising toward the first platform";
}

// Reads the leg pose from the last digit of the sprite's name, which the plain and the shooting
// run share. From hero/run_3 a shot may go on with hero/shoot_run_3 or hero/shoot_run_4, but a
// restart at hero/shoot_run_0 fails.
TEST(Scenario, InZ01A01ShotsWhileRunningKeepTheStrideOfTheRunCycle) {
  gb::Content content(std::string(GB_TEST_DATA) + "/../../content");
  std::vector<gb::LoadError> errors;
  ASSERT_TRUE(content.LoadProject(errors));
  gb::GameServices game(content, /*silent=*/true);
  ASSERT_TRUE(game.world.LoadSceneNow("Z01A01", errors));
  gbtest::SkipTheGoalBoard(game.world);
  std::vector<gb::ScriptEvent> events;
  auto add = [&](double t, gb::ScriptEvent::Kind kind, const char* name, gb::Vec2 v = {}) {
    gb::ScriptEvent e;
    e.t = t, e.kind = kind, e.name = name, e.v = v;
    events.push_back(e);
  };
  add(5.0, gb::ScriptEvent::Stick, "", {1, 0});
  for (double t : {5.43, 5.81, 6.05}) {  // at different points of the stride
    add(t, gb::ScriptEvent::Press, "Shot");
    add(t + 0.05, gb::ScriptEvent::Release, "Shot");
  }
  gb::ScriptSource script;
  script.SetEvents(events);
  const gb::GameObject* hero = game.world.Find("Hero");
  const auto* sprite = hero->GetComponent<gb::SpriteRenderer>();
  const auto* animator = hero->GetComponent<gb::Animator>();
  int last = -1, shotFrames = 0;
  while (game.world.time().unscaledTime < 6.5) {
    script.Pump(game.world);
    game.world.Frame(1.0f / 60);
    // The first 0.3 s after the stick moves are left out, since the name check below accepts
    // running sprites and no others.
    if (game.world.time().unscaledTime < 5.3)
      continue;
    const std::string& name = sprite->sprite;
    ASSERT_TRUE(name.starts_with("hero/run_") || name.starts_with("hero/shoot_run_")) << name;
    const int frame = name.back() - '0';
    shotFrames += animator->state == "shoot_run";
    // No pose has been seen while last is -1. The remainder by 8 lets pose 7 be followed by 0.
    if (last >= 0) {
      EXPECT_TRUE(frame == last || frame == (last + 1) % 8)
          << "the legs jump from pose " << last << " to " << frame << " at "
          << game.world.time().unscaledTime << " s (" << animator->state << ")";
    }
    last = frame;
  }
  // Guards against passing without shots: at 60 frames a second, more than 15 frames is over a
  // quarter of a second in the shooting state.
  EXPECT_GT(shotFrames, 15) << "three running shots were seen";
}

}  // namespace
