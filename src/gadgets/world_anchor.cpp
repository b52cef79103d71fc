#include "gadgets/world_anchor.h"

#include <algorithm>

#include "engine/render.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace {

const gb::Camera* FirstCamera(const gb::World& world) {
  for (const gb::Camera* c : world.FindObjectsOfType<gb::Camera>())
    if (c->enabled())
      return c;
  return nullptr;
}

const gb::Canvas* CanvasAbove(const gb::GameObject& object) {
  for (gb::GameObject* p = object.parent(); p; p = p->parent())
    if (const auto* canvas = p->GetComponent<gb::Canvas>())
      return canvas;
  return nullptr;
}

}  // namespace

bool WorldAnchor::PointOnCanvas(gb::Vec2 screen, gb::Vec2& out) const {
  const gb::Camera* camera = FirstCamera(world());
  const gb::Canvas* canvas = CanvasAbove(gameObject());
  if (!camera || !canvas || !target)
    return false;
  // The world fills the screen, as the renderer draws it.
  const gb::Rect view{0, 0, screen.x, screen.y};
  const float perMetre = std::max(1e-3f, gb::ViewScale(screen, camera->orthographicSize));
  // Where the picture shows them, blended between physics ticks: the transforms step at the
  // tick rate and the element would judder against the body it follows.
  const gb::Vec2 d = gb::DrawnPositionOf(world(), *target).xy() + worldOffset -
                     gb::DrawnPositionOf(world(), camera->gameObject()).xy();
  const gb::Vec2 pixel{view.x + view.w / 2 + d.x * perMetre, view.y + view.h / 2 - d.y * perMetre};
  const float k = canvas->ScaleFor(screen, gb::ReferenceResolution(world()));
  out = {pixel.x / k, (screen.y - pixel.y) / k};
  return true;
}

void WorldAnchor::Awake() {
  // Made in the middle of a frame (a kill's chips), the element is drawn before its first
  // late tick: placed now, it never shows at the canvas's corner.
  Place();
}

void WorldAnchor::LateUpdate() {
  Place();
}

void WorldAnchor::Place() {
  auto* rect = GetComponent<gb::UiRect>();
  const auto* ui = world().service<gb::UiSystem>();
  const gb::Vec2 screen = ui ? ui->screenSize() : gb::Vec2{1280, 720};
  gb::Vec2 at;
  if (!rect || !PointOnCanvas(screen, at))
    return;
  const gb::Canvas* canvas = CanvasAbove(gameObject());
  const float k = canvas->ScaleFor(screen, gb::ReferenceResolution(world()));
  const gb::Vec2 size{screen.x / k, screen.y / k};
  rect->anchorMin = rect->anchorMax = {0, 0};
  gb::Vec2 p = at + offset;
  // Near an edge the element slides inward instead of being cut; a point out of view takes
  // its element out of view with it.
  const bool inView = at.x >= 0 && at.x <= size.x && at.y >= 0 && at.y <= size.y;
  if (inView) {
    const gb::Vec2 lo{rect->pivot.x * rect->sizeDelta.x + margin,
                      rect->pivot.y * rect->sizeDelta.y + margin};
    const gb::Vec2 hi{size.x - (1 - rect->pivot.x) * rect->sizeDelta.x - margin,
                      size.y - (1 - rect->pivot.y) * rect->sizeDelta.y - margin};
    p = {std::clamp(p.x, lo.x, std::max(lo.x, hi.x)), std::clamp(p.y, lo.y, std::max(lo.y, hi.y))};
  }
  rect->SetAnchoredPosition(p);
}

GB_REFLECT(WorldAnchor) {
  gb::Reflect<WorldAnchor>("WorldAnchor")
      .Field("target", &WorldAnchor::target)
      .Field("worldOffset", &WorldAnchor::worldOffset)
      .Field("offset", &WorldAnchor::offset)
      .Field("margin", &WorldAnchor::margin);
}
