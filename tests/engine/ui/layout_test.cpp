/*
 * Checks the rectangles that LayOutInterface computes from anchors, offsets, sizes and scales, and
 * which objects it lists in which order. Scenes are given in reference pixels with y up, and
 * results come back in screen pixels with y down from the top-left corner. The scale is the screen
 * height over 720, so a wider screen gains room and does not enlarge the elements.
 */
#include <gtest/gtest.h>

#include "engine/ui/ui_fixture.h"

namespace {

using gb::Rect;
using gb::Vec2;

// Returns a pointer into the given vector, valid as long as that vector is, or null when the
// object was not laid out.
const gb::UiElement* ElementOf(const std::vector<gb::UiElement>& all, const gb::GameObject& obj) {
  for (const auto& e : all)
    if (e.object == &obj)
      return &e;
  return nullptr;
}

// The small tolerance absorbs float rounding, as with the scale 768 / 720, which has no exact
// value.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
  EXPECT_NEAR(got.w, want.w, 1e-3f) << what;
  EXPECT_NEAR(got.h, want.h, 1e-3f) << what;
}

// A 100x100 button 20 px in from the bottom-right corner, and a bar stretched along the top.
struct Hud {
  gb::World world;
  gb::GameObject& canvas = gbtest::MakeCanvas(world);
  gb::GameObject& corner = gbtest::MakeElement(canvas, "Jump", {1, 0}, {-70, 70}, {100, 100});
  gb::GameObject& bar = [this]() -> gb::GameObject& {
    gb::GameObject& b = gbtest::MakeElement(canvas, "Bar", {0, 1}, {0, -20}, {-40, 40});
    // Separate anchors make the size relative to the parent: a sizeDelta of -40 means the parent's
    // width less 40, 20 at either side.
    b.GetComponent<gb::UiRect>()->anchorMax = {1, 1};
    return b;
  }();
};

TEST(Layout, AnchorsKeepElementsAtTheEdgesOnAnyAspectRatio) {
  struct Case {
    Vec2 screen;
    float scale;  // screen pixels per reference pixel, from the height
  };
  // At 2400x1080 the scale is 1.5, so the corner button lands at 2220,900 with sides of 150, and
  // the bar is 2340 wide.
  for (const Case c :
       {Case{{1280, 720}, 1}, Case{{2400, 1080}, 1.5f}, Case{{1024, 768}, 768.f / 720}}) {
    Hud hud;
    const auto all = gb::LayOutInterface(hud.world, c.screen);
    const std::string at = std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y));
    const float k = c.scale;
    ExpectRect(ElementOf(all, hud.corner)->rect,
               {c.screen.x - 120 * k, c.screen.y - 120 * k, 100 * k, 100 * k}, "corner " + at);
    ExpectRect(ElementOf(all, hud.bar)->rect, {20 * k, 0, c.screen.x - 40 * k, 40 * k},
               "bar " + at);
  }
}

TEST(Layout, ChildrenFollowTheirParentAndItsScale) {
  Hud hud;
  gb::GameObject& icon = gbtest::MakeElement(hud.corner, "Icon", {0, 0}, {0, 0}, {20, 20});
  hud.corner.transform().SetLocalScale({2, 2, 1});  // about its centre, (1210, 650) from the top
  const auto all = gb::LayOutInterface(hud.world, {1280, 720});
  ExpectRect(ElementOf(all, hud.corner)->rect, {1110, 550, 200, 200}, "scaled about the pivot");
  // The parent's bottom-left corner is now (1110, 750), and the icon is doubled to 40, so it
  // starts 20 px left of and above that point.
  ExpectRect(ElementOf(all, icon)->rect, {1090, 730, 40, 40}, "child at the bottom-left corner");
  EXPECT_FLOAT_EQ(ElementOf(all, icon)->scale.x, 2);
}

TEST(Layout, HiddenObjectsAndCanvasesAreLeftOut) {
  Hud hud;
  gb::GameObject& child = gbtest::MakeElement(hud.corner, "Child", {0.5f, 0.5f}, {}, {10, 10});
  hud.corner.SetActive(false);
  auto all = gb::LayOutInterface(hud.world, {1280, 720});
  EXPECT_EQ(ElementOf(all, hud.corner), nullptr);
  EXPECT_EQ(ElementOf(all, child), nullptr);
  EXPECT_NE(ElementOf(all, hud.bar), nullptr);
  hud.canvas.SetActive(false);
  EXPECT_TRUE(gb::LayOutInterface(hud.world, {1280, 720}).empty());
}

TEST(Layout, CanvasesDrawInSortOrder) {
  gb::World world;
  gb::GameObject& front = gbtest::MakeCanvas(world, "Front");
  gb::GameObject& back = gbtest::MakeCanvas(world, "Back");
  // Front was created first, so creation order alone would list it first; the higher sortOrder has
  // to move it behind Back in the list.
  front.GetComponent<gb::Canvas>()->sortOrder = 5;
  const auto all = gb::LayOutInterface(world, {1280, 720});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].object, &back);
  EXPECT_EQ(all[1].object, &front);
}

}  // namespace
