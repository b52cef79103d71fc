#include "engine/render/raster.h"

#include <algorithm>
#include <cmath>

namespace gb {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

float Dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}

Vec2 Rotate(Vec2 p, float degrees) {
  const float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

float RoundedBox(Vec2 p, Vec2 half, float corner) {
  corner = std::clamp(corner, 0.0f, std::min(half.x, half.y));
  const Vec2 q{std::abs(p.x) - half.x + corner, std::abs(p.y) - half.y + corner};
  const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - corner;
}

// Close to the true distance near the edge, which is all the coverage needs.
float EllipseDistance(Vec2 p, Vec2 r) {
  if (r.x <= 0 || r.y <= 0)
    return 1e9f;
  const float k0 = Vec2{p.x / r.x, p.y / r.y}.Length();
  const float k1 = Vec2{p.x / (r.x * r.x), p.y / (r.y * r.y)}.Length();
  if (k1 <= 1e-12f)
    return -std::min(r.x, r.y);
  return k0 * (k0 - 1.0f) / k1;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a, ap = p - a;
  const float len2 = Dot(ab, ab);
  const float t = len2 > 0 ? std::clamp(Dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return (ap - ab * t).Length();
}

float PolygonDistance(Vec2 p, const std::vector<Vec2>& v) {
  if (v.size() < 3)
    return 1e9f;
  float best = 1e30f;
  bool inside = false;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    best = std::min(best, SegmentDistance(p, v[j], v[i]));
    // Even-odd crossing test along +x.
    if ((v[i].y > p.y) != (v[j].y > p.y) &&
        p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
      inside = !inside;
  }
  return inside ? -best : best;
}

float LineDistance(Vec2 p, const std::vector<Vec2>& pts, float width) {
  float best = 1e30f;
  for (size_t i = 1; i < pts.size(); ++i)
    best = std::min(best, SegmentDistance(p, pts[i - 1], pts[i]));
  if (pts.size() == 1)
    best = (p - pts[0]).Length();
  return pts.empty() ? 1e9f : best - width * 0.5f;
}

// Bounds in metres: min and max corner.
void Bounds(const Shape& s, Vec2& lo, Vec2& hi) {
  switch (s.kind) {
    case ShapeKind::Rect:
    case ShapeKind::Ellipse: {
      // A rotated box still fits in the circle around it.
      const float r = s.angle == 0 ? 0 : s.half.Length();
      const Vec2 h = s.angle == 0 ? s.half : Vec2{r, r};
      lo = s.at - h;
      hi = s.at + h;
      return;
    }
    case ShapeKind::Circle:
      lo = s.at - Vec2{s.half.x, s.half.x};
      hi = s.at + Vec2{s.half.x, s.half.x};
      return;
    case ShapeKind::Polygon:
    case ShapeKind::Line: {
      lo = {1e30f, 1e30f};
      hi = {-1e30f, -1e30f};
      for (Vec2 p : s.points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
      }
      const float grow = s.kind == ShapeKind::Line ? s.width * 0.5f : 0.0f;
      lo = lo - Vec2{grow, grow};
      hi = hi + Vec2{grow, grow};
      return;
    }
  }
}

Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// Premultiplied colour, composited "over".
struct Accum {
  float r = 0, g = 0, b = 0, a = 0;
  void Over(Color c, float coverage) {
    const float alpha = std::clamp(c.a, 0.0f, 1.0f) * coverage;
    if (alpha <= 0)
      return;
    r = c.r * alpha + r * (1 - alpha);
    g = c.g * alpha + g * (1 - alpha);
    b = c.b * alpha + b * (1 - alpha);
    a = alpha + a * (1 - alpha);
  }
};

// Transparent pixels take the colour of an opaque neighbour (alpha stays 0): linear filtering
// at draw time then blends edges toward the shape's colour instead of toward black. In place:
// only transparent pixels change, and only the colours of others are copied.
void BleedEdges(Image& img) {
  const Image& src = img;
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      if (src.at(x, y).a != 0)
        continue;
      for (int k = 0; k < 4; ++k) {
        const int nx = x + (k == 0) - (k == 1), ny = y + (k == 2) - (k == 3);
        if (nx < 0 || ny < 0 || nx >= img.width || ny >= img.height || src.at(nx, ny).a == 0)
          continue;
        const Rgba8 n = src.at(nx, ny);
        img.at(x, y) = {n.r, n.g, n.b, 0};
        break;
      }
    }
  }
}

// Rounds half up, as lround does for these non-negative values, without a library call.
uint8_t ToByte(float v) {
  return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
}

// Pixels are visited in square tiles of this side. One distance at a tile's centre tells
// whether the shape's edge can pass through the tile: tiles wholly outside are skipped, and
// tiles wholly inside are filled without a distance a pixel. So a shape costs its area plus
// its edge, not its bounding box.
constexpr int kTile = 8;

enum class Tile { Outside, Inside, Edge };

// Whether every pixel of a tile (its centre `c`, `reach` metres from the centre to its farthest
// pixel) is uncovered, wholly covered with no outline, or neither. Distances change no faster
// than the point moves, so one at the centre bounds them all; the ellipse's distance is an
// estimate, bounded by its inner and outer circles instead.
Tile ClassifyTile(const Shape& s, Vec2 c, float reach, float pixel) {
  if (s.kind == ShapeKind::Ellipse) {
    const float lo = std::min(s.half.x, s.half.y), hi = std::max(s.half.x, s.half.y);
    const float r = (c - s.at).Length();
    if ((r - reach - hi) * lo / hi > pixel)
      return Tile::Outside;
    if (lo - r - reach > pixel + s.outlineWidth)
      return Tile::Inside;
    return Tile::Edge;
  }
  const float d = ShapeDistance(s, c);
  if (d - reach > pixel)
    return Tile::Outside;
  if (d + reach < -(pixel + s.outlineWidth))
    return Tile::Inside;
  return Tile::Edge;
}

}  // namespace

float ShapeDistance(const Shape& s, Vec2 p) {
  switch (s.kind) {
    case ShapeKind::Rect:
      return RoundedBox(Rotate(p - s.at, -s.angle), s.half, s.corner);
    case ShapeKind::Circle:
      return (p - s.at).Length() - s.half.x;
    case ShapeKind::Ellipse:
      return EllipseDistance(Rotate(p - s.at, -s.angle), s.half);
    case ShapeKind::Polygon:
      return PolygonDistance(p, s.points);
    case ShapeKind::Line:
      return LineDistance(p, s.points, s.width);
  }
  return 1e9f;
}

Image Rasterise(const std::vector<Shape>& shapes, Vec2 size, Vec2 pivot, float ppm) {
  const int w = std::max(1, static_cast<int>(std::lround(size.x * ppm)));
  const int h = std::max(1, static_cast<int>(std::lround(size.y * ppm)));
  // One buffer a thread, kept between sprites of a usual size: a fresh one for every sprite
  // costs a page fault every 4 KB.
  constexpr size_t kKeptPixels = 512 * 512;
  thread_local std::vector<Accum> acc;
  acc.assign(static_cast<size_t>(w) * h, Accum{});
  const Vec2 origin{pivot.x * size.x, pivot.y * size.y};  // pivot from the bottom-left, metres
  const float pixel = 1.0f / ppm;

  for (const Shape& s : shapes) {
    Vec2 lo, hi;
    Bounds(s, lo, hi);
    // Pixel columns and rows the shape can touch, one pixel of margin for the soft edge.
    const int x0 = std::max(0, static_cast<int>(std::floor((lo.x + origin.x) * ppm)) - 1);
    const int x1 = std::min(w - 1, static_cast<int>(std::ceil((hi.x + origin.x) * ppm)) + 1);
    const int y0 = std::max(0, static_cast<int>(std::floor((size.y - origin.y - hi.y) * ppm)) - 1);
    const int y1 =
        std::min(h - 1, static_cast<int>(std::ceil((size.y - origin.y - lo.y) * ppm)) + 1);

    Vec2 dir{1, 0};
    float gLo = 0, gSpan = 1;
    if (s.fill.gradient) {
      dir = Rotate({1, 0}, s.fill.angle);
      const float a = Dot(lo, dir), b = Dot({hi.x, lo.y}, dir), c = Dot({lo.x, hi.y}, dir),
                  d = Dot(hi, dir);
      gLo = std::min({a, b, c, d});
      gSpan = std::max(1e-6f, std::max({a, b, c, d}) - gLo);
    }
    auto centre = [&](float x, float y) {  // of a pixel position, in metres from the pivot
      return Vec2{x * pixel - origin.x, size.y - y * pixel - origin.y};
    };
    for (int ty = y0; ty <= y1; ty += kTile) {
      const int ty1 = std::min(y1, ty + kTile - 1);
      for (int tx = x0; tx <= x1; tx += kTile) {
        const int tx1 = std::min(x1, tx + kTile - 1);
        const float tw = static_cast<float>(tx1 - tx), th = static_cast<float>(ty1 - ty);
        const float reach = 0.5f * std::sqrt(tw * tw + th * th) * pixel;
        const Tile tile =
            ClassifyTile(s, centre((tx + tx1 + 1) * 0.5f, (ty + ty1 + 1) * 0.5f), reach, pixel);
        if (tile == Tile::Outside)
          continue;
        const bool solid = tile == Tile::Inside;
        for (int y = ty; y <= ty1; ++y) {
          for (int x = tx; x <= tx1; ++x) {
            const Vec2 p = centre(x + 0.5f, y + 0.5f);
            const float d = solid ? -1e30f : ShapeDistance(s, p);
            const float cover = solid ? 1.0f : std::clamp(0.5f - d * ppm, 0.0f, 1.0f);
            if (cover <= 0)
              continue;
            Accum& px = acc[static_cast<size_t>(y) * w + x];
            if (s.filled) {
              const Color c = s.fill.gradient
                                  ? Lerp(s.fill.from, s.fill.to,
                                         std::clamp((Dot(p, dir) - gLo) / gSpan, 0.0f, 1.0f))
                                  : s.fill.from;
              px.Over(c, cover);
            }
            if (s.outlineWidth > 0 && !solid) {
              const float inner = std::clamp(0.5f - (d + s.outlineWidth) * ppm, 0.0f, 1.0f);
              px.Over(s.outline, cover - inner);
            }
          }
        }
      }
    }
  }

  Image out(w, h);
  for (size_t i = 0; i < acc.size(); ++i) {
    const Accum& a = acc[i];
    if (a.a <= 0)
      continue;
    out.pixels[i] = {ToByte(a.r / a.a), ToByte(a.g / a.a), ToByte(a.b / a.a), ToByte(a.a)};
  }
  BleedEdges(out);
  if (acc.capacity() > kKeptPixels)
    std::vector<Accum>().swap(acc);
  return out;
}

}  // namespace gb
