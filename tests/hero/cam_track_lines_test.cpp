#include <gtest/gtest.h>

#include "engine/world.h"
#include "hero/cam_track_lines.h"
#include "hero/player_movement.h"

namespace {

struct Rig {
  gb::World world;
  gb::GameObject& hero = world.CreateObject("Hero");
  gb::GameObject& camera = world.CreateObject("Camera");
  gb::GameObject& floor = world.CreateObject("FloorLine");
  gb::GameObject& end = world.CreateObject("FloorLineEnd");
  CamTrackLines* follow = nullptr;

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
  const Case cases[] = {{-10, 50, 5}, {10, -10, 10}, {3, -10, 5}};
  for (const Case& c : cases) {
    Rig rig({5, 1, 0}, {}, {c.minX, 0}, {c.maxX, 0});
    rig.Ticks(200);
    EXPECT_NEAR(rig.At().x, c.cameraX, 1e-3f) << c.minX << " / " << c.maxX;
  }
}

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
  EXPECT_NEAR(rig.At().x, 1 + 7.0f / 8, 1e-4f);
}

}  // namespace
