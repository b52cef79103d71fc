#pragma once
// A drawing backend: the SDL2 renderer (window or offscreen) or the null one. The render
// system drives it once a frame; nothing else draws the world.
#include <cstddef>
#include <vector>

#include "engine/core/math.h"
#include "engine/painter.h"
#include "engine/render/image.h"

namespace gb {

class Art;

/// One world sprite, already placed in pixels of the viewport.
struct SpriteDraw {
  /// Index in the Art; -1 draws the missing-sprite box.
  int sprite = -1;
  /// Where the sprite's pivot lands, in viewport pixels.
  Vec2 pivot;
  /// Drawn size in pixels, scale applied.
  Vec2 size;
  /// Degrees clockwise on screen, about the pivot.
  float angle = 0;
  bool flipX = false;
  bool flipY = false;
  Color tint;
  /// Laid over the sprite's shape in its colour, as strong as its alpha (0: no flash).
  Color flash{1, 1, 1, 0};
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  /// Size of the whole target (window or surface) in pixels.
  virtual Vec2 targetSize() const = 0;
  /// The sprites DrawSprite and the painter draw; the caller keeps `art` alive.
  virtual void SetArt(const Art* art) = 0;
  /// Starts a frame: black outside `viewport`, `background` inside. Later drawing, the
  /// painter's too, is in pixels of the viewport.
  virtual void BeginFrame(Rect viewport, Color background) = 0;
  virtual void DrawSprite(const SpriteDraw& sprite) = 0;
  /// Makes what drawing a scene needs ahead, so little is made when first drawn: the textures
  /// of `scene` (indices in the art) at once, and the flash silhouettes of `flashes`, a few a
  /// frame in the time a frame leaves over. Textures of earlier scenes are kept while they fit
  /// the budget with these; others are made when first drawn.
  virtual void PrepareSprites(const std::vector<int>& /*scene*/,
                              const std::vector<int>& /*flashes*/) {}
  /// Bytes of texture the target holds (sprites and text); 0 where it has none.
  virtual size_t textureBytes() const { return 0; }
  /// False when this frame's pixels go nowhere (the null target, a skipped frame); known after
  /// BeginFrame.
  virtual bool drawing() const { return true; }
  /// False for a target that never has pixels (the null one): what only shows in a picture,
  /// such as particles, is not made at all.
  virtual bool hasPixels() const { return true; }
  /// Draws the interface over the world of this frame.
  virtual Painter& painter() = 0;
  /// The pixels of the whole target as drawn so far this frame; false when there are none.
  virtual bool ReadPixels(Image& out) = 0;
  /// Shows the frame (a window); nothing for the other targets.
  virtual void EndFrame() = 0;
};

}  // namespace gb
