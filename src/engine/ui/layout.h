#pragma once
// Where every interface element lands on the screen. Drawing and pointer hit tests share it.
#include <vector>

#include "engine/painter.h"

namespace gb {

class Canvas;
class GameObject;
class World;

struct UiElement {
  GameObject* object = nullptr;
  Canvas* canvas = nullptr;
  /// On the screen, in pixels, y growing downward.
  Rect rect;
  /// Screen pixels per reference pixel here (the canvas scale times the transforms' scales).
  Vec2 scale{1, 1};
};

/// The project's reference resolution (1280x720 without a project).
Vec2 ReferenceResolution(const World& world);

/// Every active object under an active canvas, back to front: canvases by sortOrder then
/// creation order, each in hierarchy order (a parent before its children, later siblings over
/// earlier ones). An object without a UiRect covers its parent.
std::vector<UiElement> LayOutInterface(const World& world, Vec2 screen);
/// The same into `out` (cleared first), which keeps its memory from one frame to the next.
void LayOutInterface(const World& world, Vec2 screen, std::vector<UiElement>& out);

}  // namespace gb
