/*
 * Checks where a follow camera comes to rest, and how it gets there, by stepping a small world in
 * ticks of 0.02 s and reading the position of the camera object. The hero's own movement is
 * switched off, so a test places the hero and sets its grounded and facing flags by hand. The
 * plain rig covers easing, offset and markers; the framed one adds a lens, walls and view limits
 * for the rules about what must stay on screen. Settings are changed after the rig is built and
 * before the first tick. Tests of resting places run 200 ticks or more, by which time the easing
 * has died away.
 */
#include <gtest/gtest.h>

#include "engine/physics.h"
#include "engine/render.h"
#include "engine/world.h"
#include "hero/cam_track_lines.h"
#include "hero/player_movement.h"

namespace {

struct Rig {
  // Has to stay the first member: the references below are initialised from it in order of
  // declaration.
  gb::World world;
  gb::GameObject& hero = world.CreateObject("Hero");
  gb::GameObject& camera = world.CreateObject("Camera");
  gb::GameObject& floor = world.CreateObject("FloorLine");
  gb::GameObject& end = world.CreateObject("FloorLineEnd");
  CamTrackLines* follow = nullptr;

  // The default markers lie in the usual order, minimum left of maximum, and therefore do not hold
  // the camera sideways. Their height of 0 is the floor line.
  Rig(gb::Vec3 heroAt, gb::Vec3 offset = {}, gb::Vec2 minAt = {-10, 0}, gb::Vec2 maxAt = {50, 0}) {
    hero.AddComponent<PlayerMovement>()->SetEnabled(false);  // found, but it stands still
    hero.transform().SetPosition(heroAt);
    floor.transform().SetPosition(minAt);
    end.transform().SetPosition(maxAt);
    follow = world.CreateObject("Follow").AddComponent<CamTrackLines>();
    follow->cameraPosition = &camera;
    follow->minPosition = &floor;
    follow->maxPosition = &end;
    follow->offsetValue = offset;
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i)
      world.Frame(0.02f);
  }
  gb::Vec3 At() const { return camera.transform().position(); }
};

// The floor line is at 0, so a hero at -3 leaves the camera at 0, while a hero at 2 is followed up
// to 2.
TEST(CamTrackLines, TheCameraNeverAimsBelowTheFloorLine) {
  struct Case {
    float heroY, cameraY;
  };
  const Case cases[] = {{-3, 0}, {0, 0}, {2, 2}};
  for (const Case& c : cases) {
    Rig rig({5, c.heroY, 0});
    rig.Ticks(200);
    EXPECT_NEAR(rig.At().y, c.cameraY, 1e-3f) << "hero at " << c.heroY;
    EXPECT_NEAR(rig.At().x, 5, 1e-3f);
  }
}

TEST(CamTrackLines, TheMarkersHoldTheCameraSidewaysOnlyWhenTheMinimumLiesRightOfTheMaximum) {
  struct Case {
    float minX, maxX, cameraX;
  };
  // With the markers in the usual order the hero's 5 is kept. With them swapped, the minimum
  // becomes a lower limit: 10 pushes the camera from 5 to 10, but 3 is already left of the hero
  // and changes nothing.
  const Case cases[] = {{-10, 50, 5}, {10, -10, 10}, {3, -10, 5}};
  for (const Case& c : cases) {
    Rig rig({5, 1, 0}, {}, {c.minX, 0}, {c.maxX, 0});
    rig.Ticks(200);
    EXPECT_NEAR(rig.At().x, c.cameraX, 1e-3f) << c.minX << " / " << c.maxX;
  }
}

// The offset acts on every tick, not once. At 8 m above the hero's 1, the eighth-step back is
// exactly 1 m and cancels the offset of 1, so the camera rests at 9.
TEST(CamTrackLines, AStillCameraSettlesAtEightTimesTheOffset) {
  Rig rig({5, 1, 0}, {0, 1, 0});
  rig.Ticks(300);
  EXPECT_NEAR(rig.At().y, 1 + 8, 1e-3f);
  EXPECT_NEAR(rig.At().x, 5, 1e-3f);
}

TEST(CamTrackLines, EachTickCoversAnEighthOfTheRemainingDistance) {
  Rig rig({8, 1, 0});
  rig.camera.transform().SetPosition({0, 1, 0});
  rig.Ticks(1);
  EXPECT_NEAR(rig.At().x, 1, 1e-4f);
  rig.Ticks(1);
  // After the first step 7 m remain, and an eighth of that is 0.875, which gives 1.875.
  EXPECT_NEAR(rig.At().x, 1 + 7.0f / 8, 1e-4f);
}

// The first area's framing: an 11 m tall view (16:9 without a screen), floor line at 0.4 over
// ground whose top is at 0, walls' outer faces at -4 and 68, a full jump about 4.8 m high.
struct FramedRig : Rig {
  // The level's ends are the walls' outer faces, half a width beyond their centres: -3 - 1 = -4
  // and 67 + 1 = 68.
  gb::GameObject& start = world.CreateObject("WallLeft");
  gb::GameObject& finish = world.CreateObject("WallRight");
  // Available here because the base rig, which adds the component, is constructed first.
  PlayerMovement* movement = hero.GetComponent<PlayerMovement>();

  explicit FramedRig(gb::Vec3 heroAt) : Rig(heroAt, {0, 0.32f, 0}, {-1, 0.4f}, {65, 0.4f}) {
    // The lens is a child of the object being moved, so the view's size is found below the camera
    // object and not on it.
    world.CreateObject("Lens", &camera).AddComponent<gb::Camera>()->orthographicSize = 5.5f;
    // Walls 2 m wide whose centres stand at -3 and 67.
    for (gb::GameObject* wall : {&start, &finish})
      wall->AddComponent<gb::BoxCollider2D>()->size = {2, 14};
    start.transform().SetPosition({-3, 0});
    finish.transform().SetPosition({67, 0});
    follow->deadZone = 5;
    follow->floorView = 3.9f;
    follow->jumpReach = 5;
    follow->headroom = 2.4f;
    follow->levelStart = &start;
    follow->levelEnd = &finish;
    movement->isGrounded = true;
  }
  float Bottom() const { return At().y - 5.5f; }
  float Top() const { return At().y + 5.5f; }
};

TEST(CamTrackLines, AFullJumpFromTheGroundLeavesTheCameraStill) {
  FramedRig rig({20, 0, 0});
  rig.Ticks(200);
  const float resting = rig.At().y;
  // The floor line at 0.4 plus eight times the offset of 0.32. The view then spans about -2.54 to
  // 8.46, which already holds a whole jump.
  EXPECT_NEAR(resting, 0.4f + 2.56f, 1e-2f);
  rig.movement->isGrounded = false;
  // Up to the top of a full jump and back down, 0.05 m a tick.
  for (float y = 0; y <= 4.8f; y += 0.05f) {
    rig.hero.transform().SetPosition({20, y, 0});
    rig.Ticks(1);
    EXPECT_NEAR(rig.At().y, resting, 1e-3f) << "hero at " << y;
  }
  EXPECT_LT(rig.Bottom(), -1) << "the ground and the pads in view";
  EXPECT_GT(rig.Top(), 4.8f + 1.8f) << "the hero's head in view";
}

TEST(CamTrackLines, OnEveryHighPlatformTheGroundAndTheHeroStayInView) {
  // The floating platforms of the first area: where the hero stands on each.
  const gb::Vec2 platforms[] = {{6.5f, 2.6f}, {12, 4.0f}, {20, 3.0f},    {27.5f, 2.7f}, {33, 4.2f},
                                {40, 3.0f},   {47, 2.6f}, {52.5f, 4.1f}, {59, 2.7f}};
  for (gb::Vec2 p : platforms) {
    FramedRig rig({p.x, p.y, 0});
    rig.Ticks(300);
    EXPECT_LE(rig.Bottom(), -1) << "ground below the platform at " << p.x;
    EXPECT_GE(rig.Top(), p.y + 2.4f) << "hero on the platform at " << p.x;
    // A full jump from the platform keeps the hero's head in view.
    rig.movement->isGrounded = false;
    // The hero is put at the top of the jump in one go and gets a single tick, so the room above
    // the head must be made at once, not eased in. From the 4.2 m platform the top has to reach
    // 11.4 m, and the ground is no longer required in view.
    rig.hero.transform().SetPosition({p.x, p.y + 4.8f, 0});
    rig.Ticks(1);
    EXPECT_GE(rig.Top(), p.y + 4.8f + 2.4f - 1e-3f) << "top of a jump from " << p.x;
  }
}

TEST(CamTrackLines, TheViewStopsAtTheLevelsEnds) {
  struct Case {
    float heroX, left, right;
  };
  // 16:9 at 5.5 m: the view is 19.56 m wide.
  const float half = 5.5f * 16 / 9;
  const Case cases[] = {
      {-2, -4, -4 + 2 * half}, {66, 68 - 2 * half, 68}, {30, 30 - half, 30 + half}};
  for (const Case& c : cases) {
    FramedRig rig({c.heroX, 0, 0});
    // Starting over the hero at -2, the view would reach to about -11.8, far past the wall. The
    // checks inside the loop hold from the first tick, so the limit has to apply immediately and
    // not only at rest.
    rig.camera.transform().SetPosition({c.heroX, 3, 0});
    for (int i = 0; i < 300; ++i) {
      rig.Ticks(1);
      ASSERT_GE(rig.At().x - half, -4 - 1e-3f) << "tick " << i;
      ASSERT_LE(rig.At().x + half, 68 + 1e-3f) << "tick " << i;
    }
    EXPECT_NEAR(rig.At().x - half, c.left, 1e-2f) << "hero at " << c.heroX;
    EXPECT_NEAR(rig.At().x + half, c.right, 1e-2f) << "hero at " << c.heroX;
  }
}

TEST(CamTrackLines, TheCameraLooksAheadTheWayTheHeroFacesUntilALevelEndStopsIt) {
  struct Case {
    float heroX;
    bool right;
    float centre;
  };
  const float half = 5.5f * 16 / 9;
  // Looking 3 m ahead of 30 gives 33 or 27. From 2 facing left it would be -1, but the view cannot
  // centre left of -4 + 9.78 = 5.78.
  const Case cases[] = {{30, true, 33}, {30, false, 27}, {2, false, -4 + half}};
  for (const Case& c : cases) {
    FramedRig rig({c.heroX, 0, 0});
    rig.follow->lookAhead = 3;
    rig.movement->moveRight = c.right;
    rig.Ticks(300);
    EXPECT_NEAR(rig.At().x, c.centre, 1e-2f)
        << "hero at " << c.heroX << " facing right " << c.right;
  }
}

TEST(CamTrackLines, AHeroOnAHighPlatformKeepsItsRoomUnderThePanelsAlongTheTop) {
  struct Case {
    float platform;
    float lowestTop;  // the view's top is at least this high
  };
  // The floor framing puts the camera 1.4 m over the floor line (at 0.4): the top at 7.3 m.
  for (const Case c : {Case{0, 7.3f}, Case{2.6f, 7.3f}, Case{4.8f, 4.8f + 3.7f}}) {
    FramedRig rig({20, c.platform, 0});
    // Lower than the 2.56 m the offset alone would give, so this value decides the resting height:
    // 0.4 + 1.4 + 5.5 = 7.3 at the top.
    rig.follow->floorView = 1.4f;
    rig.follow->standRoom = 3.7f;
    rig.Ticks(300);
    EXPECT_NEAR(rig.Top(), c.lowestTop, 0.02f) << "standing at " << c.platform;
  }
}

}  // namespace
