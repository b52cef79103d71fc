#pragma once
// Vector shapes of sprites and their rasteriser. Shapes are in metres around the sprite's
// pivot, y up; each pixel's coverage comes from the shape's signed distance, so edges are
// anti-aliased with one sample a pixel.
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace gb {

enum class ShapeKind { Rect, Circle, Ellipse, Polygon, Line };

/// A fill: one colour, or a linear gradient across the shape's bounds.
struct Paint {
  Color from;
  Color to;
  bool gradient = false;
  /// Direction of the gradient in degrees, counter-clockwise from +x (90: `from` at the bottom).
  float angle = 90;
};

struct Shape {
  ShapeKind kind = ShapeKind::Rect;
  /// Centre of a rect, circle or ellipse, in metres from the pivot.
  Vec2 at;
  /// Half width and height of a rect; radii of an ellipse; a circle's radius in x.
  Vec2 half;
  /// Corner radius of a rect, in metres.
  float corner = 0;
  /// Rotation of a rect or ellipse, degrees counter-clockwise.
  float angle = 0;
  /// Corners of a polygon (either winding) or the points of a line.
  std::vector<Vec2> points;
  /// Thickness of a line, in metres.
  float width = 0;
  bool filled = true;
  Paint fill;
  /// Outline inside the shape's edge, so outlines never grow a sprite; 0 for none.
  float outlineWidth = 0;
  Color outline{0, 0, 0, 1};
};

/// Signed distance in metres from `p` to the shape's edge, negative inside.
float ShapeDistance(const Shape& shape, Vec2 p);

/// Draws `shapes` in order, each over the ones before, into a transparent image of
/// `sizeMetres` at `pixelsPerMetre`; `pivot` is the origin of the shapes as a fraction of the
/// size from the bottom-left corner.
Image Rasterise(const std::vector<Shape>& shapes, Vec2 sizeMetres, Vec2 pivot,
                float pixelsPerMetre);

}  // namespace gb
