#pragma once
// The drawing target of a headless run that saves screenshots: a real offscreen renderer that
// draws only the frames somebody asked for. Every other frame still runs the interface and
// measures its text with the real font, so layouts are the same on every frame; it only skips
// the pixels.
#include <functional>
#include <memory>

#include "engine/render/renderer.h"

namespace gb {

class OnDemandRenderer : public Renderer {
 public:
  /// `wanted` is asked at the start of each frame whether that frame's pixels are needed.
  OnDemandRenderer(std::unique_ptr<Renderer> target, std::function<bool()> wanted);
  ~OnDemandRenderer() override;

  Vec2 targetSize() const override { return m_target->targetSize(); }
  void SetArt(const Art* art) override;
  void BeginFrame(Rect viewport, Color background) override;
  void DrawSprite(const SpriteDraw& sprite) override;
  bool drawing() const override { return m_drawing; }
  Painter& painter() override;
  bool ReadPixels(Image& out) override;
  void EndFrame() override;

  /// Frames drawn so far (the rest were skipped).
  long framesDrawn() const { return m_drawn; }

 private:
  class Idle;
  std::unique_ptr<Renderer> m_target;
  std::function<bool()> m_wanted;
  std::unique_ptr<Idle> m_idle;
  bool m_drawing = false;
  long m_drawn = 0;
};

}  // namespace gb
