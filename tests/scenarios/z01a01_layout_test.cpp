// The match screen of the first area on the shapes of phones and tablets: the HUD, the gate
// crystals, the hacking bar and the controls all lie whole on the screen and none covers another.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/services.h"
#include "engine/ui.h"

namespace {

// The length test comes first because the subtraction is unsigned and would wrap round for an
// ending longer than the text.
bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Strict comparisons let neighbours touch: a piece from x = 0 to 10 does not overlap one that
// starts at 10.
bool Overlap(const gb::Rect& a, const gb::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(Scenario, InZ01A01TheHudAndControlsFitApartOnEveryScreenShape) {
  gb::Content content(std::string(GB_TEST_DATA) + "/../../content");
  std::vector<gb::LoadError> errors;
  ASSERT_TRUE(content.LoadProject(errors));
  gb::GameServices game(content, /*silent=*/true);
  ASSERT_TRUE(game.world.LoadSceneNow("Z01A01", errors));
  game.world.Frame(1.0f / 60);
  // Endings of object paths, so the parents above do not matter: "Match/MatchHud/GadgetDisplay" is
  // found by "MatchHud/GadgetDisplay".
  const char* pieces[] = {"MatchHud/HeroPanel",   "MatchHud/ChipsPanel", "MatchHud/GadgetDisplay",
                          "Hud/Crystals",         "Hud/HackingBar",      "MatchCanvas/Pause",
                          "MatchCanvas/Joystick", "MatchCanvas/Shot",    "MatchCanvas/Jump",
                          "MatchCanvas/Deploy"};
  // Width to height runs from 4:3 (1600x1200) through 16:9 to about 2.2 (1600x720).
  for (gb::Vec2 screen :
       {gb::Vec2{1280, 720}, gb::Vec2{1560, 720}, gb::Vec2{1600, 720}, gb::Vec2{1600, 1200}}) {
    // Keyed by piece and built afresh for each shape, so a piece that is not laid out leaves the
    // map short.
    std::map<std::string, gb::Rect> at;
    for (const gb::UiElement& e : gb::LayOutInterface(game.world, screen))
      for (const char* piece : pieces)
        if (EndsWith(e.object->path(), piece))
          at[piece] = e.rect;
    const std::string shape = std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
    // Without all ten pieces the checks below would pass by having less to compare.
    ASSERT_EQ(at.size(), std::size(pieces)) << shape;
    for (auto a = at.begin(); a != at.end(); ++a) {
      const gb::Rect& r = a->second;
      // A piece flush with the screen's edge still counts as inside.
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= screen.x && r.y + r.h <= screen.y)
          << a->first << " leaves the " << shape << " screen";
      // Starting after the first piece compares each pair once, 45 pairs for ten pieces, and no
      // piece with itself.
      for (auto b = std::next(a); b != at.end(); ++b)
        EXPECT_FALSE(Overlap(r, b->second))
            << a->first << " covers " << b->first << " at " << shape;
    }
  }
}

}  // namespace
