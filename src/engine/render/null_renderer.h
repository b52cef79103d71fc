#pragma once
// The backend of headless runs that need no pixels: draws nothing, still warns about unknown
// sprites, and measures text with a fixed advance so layouts stay testable.
#include "engine/render/renderer.h"

namespace gb {

class NullPainter : public Painter {
 public:
  /// Width of one character of text, as a fraction of the text's pixel size.
  static constexpr float kAdvance = 0.6f;

  explicit NullPainter(Vec2 size = {1280, 720}, const Art* art = nullptr)
      : m_size(size), m_art(art) {}
  void SetSize(Vec2 size) { m_size = size; }
  void SetArt(const Art* art) { m_art = art; }

  Vec2 size() const override { return m_size; }
  bool drawing() const override { return false; }
  void FillRect(Rect, Color) override {}
  void FillRoundedRect(Rect, float, Color) override {}
  void OutlineRect(Rect, float, Color) override {}
  void DrawSprite(std::string_view sprite, Rect dest, Color tint, bool flipX = false) override;
  void DrawSpriteRef(const SpriteRef& sprite, Rect dest, Color tint, bool flipX = false) override;
  void DrawText(std::string_view, Rect, float, Color, TextAlign) override {}
  /// kAdvance × sizePx per character (UTF-8 code point), sizePx tall.
  Vec2 MeasureText(std::string_view text, float sizePx) override;
  void SetClip(Rect) override {}
  void ClearClip() override {}

 private:
  Vec2 m_size;
  const Art* m_art;
};

class NullRenderer : public Renderer {
 public:
  explicit NullRenderer(Vec2 size = {1280, 720}) : m_size(size), m_painter(size) {}

  Vec2 targetSize() const override { return m_size; }
  void SetArt(const Art* art) override;
  void BeginFrame(Rect viewport, Color) override { m_painter.SetSize({viewport.w, viewport.h}); }
  void DrawSprite(const SpriteDraw&) override {}
  bool drawing() const override { return false; }
  bool hasPixels() const override { return false; }
  Painter& painter() override { return m_painter; }
  bool ReadPixels(Image&) override { return false; }
  void EndFrame() override {}

 private:
  Vec2 m_size;
  NullPainter m_painter;
};

}  // namespace gb
