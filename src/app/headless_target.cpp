/*
 * Wraps a real renderer and settles once a frame, in BeginFrame, whether that frame is drawn. The
 * answer stays in m_drawing, and sprites, pixel reads, EndFrame and the choice of painter follow
 * it until the next BeginFrame. On a skipped frame callers get the Idle painter, which passes text
 * measuring on to the real one.
 */
#include "app/headless_target.h"

#include "engine/render/art.h"

namespace gb {

// The painter of a skipped frame: as big as the frame, measures text like the real one, draws
// nothing, and still warns once about an unknown sprite as drawing would.
class OnDemandRenderer::Idle : public Painter {
 public:
  explicit Idle(Painter& real) : m_real(real) {}
  void SetArt(const Art* art) { m_art = art; }
  void SetSize(Vec2 size) { m_size = size; }

  Vec2 size() const override { return m_size; }
  bool drawing() const override { return false; }
  void FillRect(Rect, Color) override {}
  void FillRoundedRect(Rect, float, Color) override {}
  void OutlineRect(Rect, float, Color) override {}
  void DrawSprite(std::string_view sprite, Rect, Color, bool) override {
    if (m_art)
      m_art->Lookup(sprite);
  }
  void DrawSpriteRef(const SpriteRef& sprite, Rect, Color, bool) override {
    if (m_art)
      m_art->Resolve(sprite);
  }
  void DrawText(std::string_view, Rect, float, Color, TextAlign) override {}
  Vec2 MeasureText(std::string_view text, float sizePx) override {
    return m_real.MeasureText(text, sizePx);
  }
  void SetClip(Rect) override {}
  void ClearClip() override {}

 private:
  Painter& m_real;
  const Art* m_art = nullptr;
  Vec2 m_size;
};

// `target` must not be null: its painter is fetched here. This also relies on m_target being
// declared before m_idle, since members are built in that order.
OnDemandRenderer::OnDemandRenderer(std::unique_ptr<Renderer> target, std::function<bool()> wanted)
    : m_target(std::move(target)),
      m_wanted(std::move(wanted)),
      m_idle(std::make_unique<Idle>(m_target->painter())) {}

// Defined here because Idle is complete only in this file, and unique_ptr needs the whole type to
// delete it.
OnDemandRenderer::~OnDemandRenderer() = default;

void OnDemandRenderer::SetArt(const Art* art) {
  m_target->SetArt(art);
  m_idle->SetArt(art);
}

void OnDemandRenderer::BeginFrame(Rect viewport, Color background) {
  m_drawing = m_wanted();
  m_idle->SetSize({viewport.w, viewport.h});
  if (!m_drawing)
    return;
  ++m_drawn;
  m_target->BeginFrame(viewport, background);
}

void OnDemandRenderer::DrawSprite(const SpriteDraw& sprite) {
  if (m_drawing)
    m_target->DrawSprite(sprite);
}

Painter& OnDemandRenderer::painter() {
  return m_drawing ? m_target->painter() : *m_idle;
}

// On a skipped frame this is false and `out` is left as it was.
bool OnDemandRenderer::ReadPixels(Image& out) {
  return m_drawing && m_target->ReadPixels(out);
}

void OnDemandRenderer::EndFrame() {
  if (m_drawing)
    m_target->EndFrame();
}

}  // namespace gb
