// Every control of the main menu lies on the screen and is big enough for a thumb, on the
// phone shapes the game is played on (the picture is fitted to 16:9 inside each).
#include "menus/menu_fixture.h"

namespace {

using gbtest::MenuTest;

// The 16:9 viewport the renderer fits inside a screen of `w` x `h` pixels.
gb::Vec2 Viewport(float w, float h) {
  return w / h > 16.0f / 9.0f ? gb::Vec2{std::round(h * 16 / 9), h}
                              : gb::Vec2{w, std::round(w * 9 / 16)};
}

TEST_F(MenuTest, EveryButtonOfEveryWindowIsOnScreenAndThumbSized) {
  OpenMenu();
  const char* windows[] = {"Menu/Windows/Missions", "Menu/Windows/Upgrades", "Menu/Windows/Store",
                           "Menu/Windows/Hero"};
  const gb::Vec2 screens[] = {Viewport(1280, 720), Viewport(1920, 1080), Viewport(2340, 1080),
                              Viewport(1024, 768)};
  for (const char* window : windows) {
    for (const char* w : windows)
      Object(w).SetActive(w == window);
    for (gb::Vec2 screen : screens) {
      // A thumb covers about 9 mm; a phone's 16:9 picture is about 62 mm high.
      const float thumb = screen.y * 0.1f;
      int buttons = 0;
      for (const gb::UiElement& e : gb::LayOutInterface(*world, screen)) {
        if (!e.object->GetComponent<gb::UiButton>())
          continue;
        ++buttons;
        const std::string at = e.object->path() + " at " + std::to_string(int(screen.x));
        EXPECT_GE(e.rect.x, 0) << at;
        EXPECT_GE(e.rect.y, 0) << at;
        EXPECT_LE(e.rect.x + e.rect.w, screen.x + 0.5f) << at;
        EXPECT_LE(e.rect.y + e.rect.h, screen.y + 0.5f) << at;
        EXPECT_GE(std::min(e.rect.w, e.rect.h), thumb) << at;
      }
      EXPECT_GE(buttons, 4) << window << ": the tabs at least";
    }
  }
}

}  // namespace
