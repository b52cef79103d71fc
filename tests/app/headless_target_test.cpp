/*
 * Checks that a renderer wrapped round a real target passes on only the frames a callback asks
 * for, while screen size and text widths stay available on the others. A counting target behind
 * the wrapper shows what got through.
 */
#include "app/headless_target.h"

#include <gtest/gtest.h>

#include "engine/render/null_renderer.h"

namespace {

// Counts what reaches the real target.
class CountingTarget : public gb::NullRenderer {
 public:
  int begun = 0, sprites = 0;
  void BeginFrame(gb::Rect viewport, gb::Color c) override {
    ++begun;
    NullRenderer::BeginFrame(viewport, c);
  }
  void DrawSprite(const gb::SpriteDraw&) override { ++sprites; }
};

TEST(OnDemandRenderer, DrawsOnlyTheFramesAskedForAndMeasuresTextOnEveryFrame) {
  auto target = std::make_unique<CountingTarget>();
  CountingTarget& real = *target;
  bool wanted = false;
  // The callback holds the flag by reference, so each turn of the loop decides its own frame.
  gb::OnDemandRenderer r(std::move(target), [&] { return wanted; });
  for (bool want : {false, true, false, false, true}) {
    wanted = want;
    r.BeginFrame({0, 0, 640, 360}, {});
    EXPECT_EQ(r.drawing(), want);
    r.DrawSprite({});
    // A skipped frame's interface still lays out: same size, same text widths.
    EXPECT_EQ(r.painter().size(), (gb::Vec2{640, 360}));
    EXPECT_EQ(r.painter().MeasureText("Start", 20), real.painter().MeasureText("Start", 20));
    r.EndFrame();
  }
  EXPECT_EQ(real.begun, 2);
  EXPECT_EQ(real.sprites, 2);
  EXPECT_EQ(r.framesDrawn(), 2);
}

}  // namespace
