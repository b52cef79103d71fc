// The fight lane of the first area: on every screen shape from 4:3 to 21:9, the hero and an
// enemy on the ground anywhere within the hero's shooting range, ahead of it either way, stand
// on the screen and clear of every touch control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/services.h"
#include "engine/render.h"
#include "engine/ui.h"
#include "hero/player_movement.h"

namespace {

bool Overlap(const gb::Rect& a, const gb::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// A body standing with its feet at `feet`, on a screen whose camera looks at `eye`.
gb::Rect OnScreen(gb::Vec2 feet, gb::Vec2 size, gb::Vec2 eye, gb::Vec2 screen, float ppm) {
  return {screen.x / 2 + (feet.x - size.x / 2 - eye.x) * ppm,
          screen.y / 2 - (feet.y + size.y - eye.y) * ppm, size.x * ppm, size.y * ppm};
}

TEST(Scenario, InZ01A01TheHeroAndWhatItShootsAtStandClearOfTheControlsOnEveryScreenShape) {
  gb::Content content(std::string(GB_TEST_DATA) + "/../../content");
  std::vector<gb::LoadError> errors;
  ASSERT_TRUE(content.LoadProject(errors));
  gb::GameServices game(content, /*silent=*/true);
  ASSERT_TRUE(game.world.LoadSceneNow("Z01A01", errors));
  game.world.Frame(1.0f / 60);
  auto* hero = game.world.FindObjectOfType<PlayerMovement>();
  const auto* camera = game.world.FindObjectOfType<gb::Camera>();
  ASSERT_TRUE(hero && camera);
  const char* controls[] = {"MatchCanvas/Joystick", "MatchCanvas/Shot", "MatchCanvas/Jump",
                            "MatchCanvas/Deploy"};
  for (bool right : {true, false}) {
    // In the open, on the first ground run: the camera meets no level end.
    hero->gameObject().transform().SetPosition({16, 0.02f, 0});
    hero->moveRight = right;
    for (int i = 0; i < 240; ++i)
      game.world.Frame(1.0f / 60);
    const gb::Vec3 eye = camera->transform().position();
    const float heroX = hero->transform().position().x;
    for (gb::Vec2 screen :
         {gb::Vec2{1024, 768}, gb::Vec2{1280, 720}, gb::Vec2{1560, 720}, gb::Vec2{2520, 1080}}) {
      const std::string shape = std::to_string(int(screen.x)) + "x" +
                                std::to_string(int(screen.y)) + (right ? " facing right" : " left");
      const float ppm = gb::ViewScale(screen, camera->orthographicSize);
      std::vector<std::pair<std::string, gb::Rect>> bodies = {
          {"the hero", OnScreen({heroX, 0}, {0.7f, 1.7f}, eye.xy(), screen, ppm)}};
      // The bot shoots from 6 to 10 m; the big ones are 2.2 m tall.
      for (float ahead = 4; ahead <= 10; ahead += 1)
        bodies.emplace_back(
            "an enemy " + std::to_string(int(ahead)) + " m ahead",
            OnScreen({heroX + (right ? ahead : -ahead), 0}, {1.0f, 2.2f}, eye.xy(), screen, ppm));
      std::vector<std::pair<std::string, gb::Rect>> at;
      for (const gb::UiElement& e : gb::LayOutInterface(game.world, screen))
        for (const char* c : controls)
          if (e.object->path().ends_with(c))
            at.emplace_back(c, e.rect);
      ASSERT_EQ(at.size(), std::size(controls)) << shape;
      for (const auto& [who, box] : bodies) {
        EXPECT_TRUE(box.x >= 0 && box.x + box.w <= screen.x && box.y >= 0 &&
                    box.y + box.h <= screen.y)
            << who << " is off the " << shape << " screen";
        for (const auto& [control, rect] : at)
          EXPECT_FALSE(Overlap(box, rect)) << control << " covers " << who << " at " << shape;
      }
    }
  }
}

// The alpha of the shot button's picture.
float ShotAlpha(gb::World& world) {
  for (const gb::UiElement& e : gb::LayOutInterface(world, {1280, 720}))
    if (e.object->path().ends_with("MatchCanvas/Shot"))
      if (const auto* image = e.object->GetComponent<gb::UiImage>())
        return image->color.a;
  return -1;
}

TEST(Scenario, InZ01A01TheControlsHideWhileAKeyboardOrPadIsUsedAndATouchBringsThemBack) {
  gb::Content content(std::string(GB_TEST_DATA) + "/../../content");
  std::vector<gb::LoadError> errors;
  ASSERT_TRUE(content.LoadProject(errors));
  gb::GameServices game(content, /*silent=*/true);
  ASSERT_TRUE(game.world.LoadSceneNow("Z01A01", errors));
  game.input.SetDeviceInUse(gb::InputDevice::Touch);
  game.world.Frame(1.0f / 60);
  const float shown = ShotAlpha(game.world);
  ASSERT_GT(shown, 0);
  for (gb::InputDevice device : {gb::InputDevice::Keyboard, gb::InputDevice::Gamepad}) {
    game.input.SetDeviceInUse(device);
    game.world.Frame(1.0f / 60);
    EXPECT_EQ(ShotAlpha(game.world), 0) << "device " << static_cast<int>(device);
    // A finger anywhere, on no control at all.
    game.ui.PointerDown(7, {640, 300});
    game.ui.PointerUp(7, {640, 300});
    game.world.Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(ShotAlpha(game.world), shown) << "device " << static_cast<int>(device);
  }
}

}  // namespace
