#pragma once
// Drawing in screen pixels: what the interface and debug overlays draw with. The drawing
// service gives one Painter per frame; the null backend's draws nothing and measures text
// with a fixed advance, so layouts stay testable headless.
#include <string_view>

#include "engine/core/geometry.h"
#include "engine/core/math.h"

namespace gb {

struct SpriteRef;

enum class TextAlign { Left, Center, Right };

class Painter {
 public:
  virtual ~Painter() = default;
  /// Size of the drawing target in pixels.
  virtual Vec2 size() const = 0;
  /// False when nothing drawn this frame will be seen (a headless run, a frame no screenshot
  /// wants): callers may skip the drawing but not the look-ups it makes.
  virtual bool drawing() const { return true; }

  virtual void FillRect(Rect r, Color c) = 0;
  virtual void FillRoundedRect(Rect r, float radius, Color c) = 0;
  virtual void OutlineRect(Rect r, float thickness, Color c) = 0;
  /// A sprite of content/art stretched over `dest`, tinted by `tint`. An unknown name draws a
  /// magenta box once and warns once.
  virtual void DrawSprite(std::string_view sprite, Rect dest, Color tint, bool flipX = false) = 0;
  /// DrawSprite of a sprite field: a painter over art looks the name up once, not every frame.
  virtual void DrawSpriteRef(const SpriteRef& sprite, Rect dest, Color tint, bool flipX = false);
  /// Text in the game's font, `sizePx` pixels tall, laid out in `box`, vertically centred.
  virtual void DrawText(std::string_view text, Rect box, float sizePx, Color c,
                        TextAlign align) = 0;
  /// Width and height in pixels of one line of text.
  virtual Vec2 MeasureText(std::string_view text, float sizePx) = 0;
  /// Limits drawing to `r` until ClearClip (fill amounts of images).
  virtual void SetClip(Rect r) = 0;
  virtual void ClearClip() = 0;
};

}  // namespace gb
