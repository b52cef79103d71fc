/*
 * Turns the objects under each canvas into one flat list of screen rectangles, back to front. The
 * outermost enabled canvases are collected and sorted, then a recursive walk starts at each. The
 * walk hands down a frame (origin and scale) and the parent's rectangle, and appends an object
 * before its children. All of it works with y up; the flip to y down happens only as an element is
 * appended.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"
#include "engine/world.h"

namespace gb {

namespace {

// Maps an element's local interface coordinates (reference pixels, y up, origin at its
// pivot) to screen coordinates with y up.
struct Frame {
  Vec2 origin;
  Vec2 scale{1, 1};
  Vec2 Map(Vec2 p) const { return {origin.x + scale.x * p.x, origin.y + scale.y * p.y}; }
};

struct Walker {
  Canvas* canvas;
  float screenHeight;
  std::vector<UiElement>& out;

  // `parent` is the parent's rectangle in its own local coordinates.
  void Visit(GameObject& obj, const Frame& parentFrame, Rect parent) {
    // Without a UiRect the defaults stretch the object over its parent. Its transform's position
    // is then ignored, but its scale still applies, about the centre.
    const UiRect* r = obj.GetComponent<UiRect>();
    const Vec2 aMin = r ? r->anchorMin : Vec2{0, 0};
    const Vec2 aMax = r ? r->anchorMax : Vec2{1, 1};
    const Vec2 pivot = r ? r->pivot : Vec2{0.5f, 0.5f};
    const Vec2 delta = r ? r->sizeDelta : Vec2{0, 0};
    const Vec2 offset = r ? r->anchoredPosition() : Vec2{0, 0};
    const Vec3 s = obj.transform().localScale();

    const Vec2 lo{parent.x + aMin.x * parent.w, parent.y + aMin.y * parent.h};
    const Vec2 hi{parent.x + aMax.x * parent.w, parent.y + aMax.y * parent.h};
    // Along x, in a parent from 0 to 1280: both anchors and the pivot at 1, a sizeDelta of 100 and
    // an offset of -20 give a size of 100 and a pivot at 1260, so the element spans 1160 to 1260.
    const Vec2 size = hi - lo + delta;
    const Vec2 pivotAt{lo.x + (hi.x - lo.x) * pivot.x + offset.x,
                       lo.y + (hi.y - lo.y) * pivot.y + offset.y};
    Frame frame{parentFrame.Map(pivotAt), {parentFrame.scale.x * s.x, parentFrame.scale.y * s.y}};
    const Rect local{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    Emit(obj, frame, local);
    for (Transform* child : obj.transform().children())
      if (child->gameObject().activeSelf())
        Visit(child->gameObject(), frame, local);
  }

  void Emit(GameObject& obj, const Frame& frame, Rect local) {
    const Vec2 a = frame.Map({local.x, local.y});
    const Vec2 b = frame.Map({local.x + local.w, local.y + local.h});
    // A negative scale swaps the corners; sorting them keeps the width and height from turning
    // negative.
    const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    const float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    out.push_back({&obj,
                   canvas,
                   Rect{x0, screenHeight - y1, x1 - x0, y1 - y0},
                   {std::abs(frame.scale.x), std::abs(frame.scale.y)}});
  }
};

bool UnderAnotherCanvas(const GameObject& obj) {
  // A nested canvas is walked as an ordinary element of the outer one, so taking it as a root too
  // would list it twice. The search ignores `enabled`: a canvas below a disabled one is not a root
  // either.
  for (GameObject* p = obj.parent(); p; p = p->parent())
    for (const auto& c : p->components())
      if (c->type().IsA(TypeOf<Canvas>()))
        return true;
  return false;
}

}  // namespace

Vec2 ReferenceResolution(const World& world) {
  return world.content() ? world.content()->project().referenceResolution : Vec2{1280, 720};
}

std::vector<UiElement> LayOutInterface(const World& world, Vec2 screen) {
  std::vector<UiElement> out;
  LayOutInterface(world, screen, out);
  return out;
}

void LayOutInterface(const World& world, Vec2 screen, std::vector<UiElement>& out) {
  static thread_local std::vector<Canvas*> canvases;
  canvases.clear();
  world.ForEachObjectOfType<Canvas>([&](Canvas& c) {
    if (c.enabled() && !UnderAnotherCanvas(c.gameObject()))
      canvases.push_back(&c);
  });
  // The canvases arrive in creation order, and a stable sort keeps that order among equal
  // sortOrders.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });

  const Vec2 reference = ReferenceResolution(world);
  out.clear();
  for (Canvas* canvas : canvases) {
    const float k = canvas->ScaleFor(screen, reference);
    const Frame root{{0, 0}, {k, k}};
    // The screen in reference pixels: 1600x720 at a scale of 1 gives a canvas 1600 wide, not 1280.
    const Rect full{0, 0, screen.x / k, screen.y / k};
    Walker walker{canvas, screen.y, out};
    walker.Emit(canvas->gameObject(), root, full);
    for (Transform* child : canvas->transform().children())
      if (child->gameObject().activeSelf())
        walker.Visit(child->gameObject(), root, full);
  }
}

}  // namespace gb
