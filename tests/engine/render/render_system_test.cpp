/*
 * Draws small scenes into an offscreen target, reads the pixels back and compares them with
 * colours worked out by hand. The fixture owns a world, a render system built on it and a camera;
 * a test adds sprites, changes fields and runs a world frame, which makes the system draw. Other
 * tests cover overlays and their painter, other target shapes, and screenshots, which are written
 * on another thread and must be finished before the file is read. The last two swap the target for
 * a renderer that draws nothing and for a real window.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>

#include "engine/log.h"
#include "engine/render.h"
#include "engine/render/png_reader.h"
#include "engine/world.h"

namespace {

using gb::Rgba8;
using gb::Vec3;

const std::string kFixture = std::string(GB_TEST_DATA) + "/render/art";
constexpr Rgba8 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255},
    kBlack{0, 0, 0, 255}, kMagenta{255, 0, 255, 255};

struct Probe {
  int x, y;
  Rgba8 colour;
};

// A 160×90 offscreen target and a camera at the origin that shows 10 pixels a metre, so a
// world point (x, y) lands on pixel (80 + 10x, 45 - 10y). The background is green.
class Render : public ::testing::Test {
 protected:
  void SetUp() override { Make(160, 90); }

  // Tests call it again for another target size, which drops all objects made before. The system
  // goes first because it was built on a reference to the world and must not outlive it.
  void Make(int w, int h) {
    system.reset();
    world.reset();
    std::string err;
    auto target = gb::SdlRenderer::Offscreen(w, h, err);
    ASSERT_TRUE(target) << err;
    world = std::make_unique<gb::World>();
    system = std::make_unique<gb::RenderSystem>(*world, std::move(target));
    std::vector<gb::LoadError> errors;
    ASSERT_TRUE(system->LoadArt(kFixture, errors));
    camera = world->CreateObject("Camera").AddComponent<gb::Camera>();
    // The size is half the view's height in metres: 90 pixels / (2 × 4.5 m) = 10 pixels a metre.
    camera->orthographicSize = 4.5f;
    camera->backgroundColor = {0, 1, 0, 1};
  }

  gb::SpriteRenderer* Sprite(const std::string& sprite, Vec3 at = {},
                             gb::GameObject* parent = nullptr) {
    auto& o = world->CreateObject(sprite, parent);
    o.transform().SetPosition(at);
    auto* r = o.AddComponent<gb::SpriteRenderer>();
    r->sprite = sprite;
    return r;
  }

  // Runs one world frame and returns what it drew. Changes to sprites and camera show only in a
  // frame run after them, so tests set fields first and then call this.
  gb::Image Frame() {
    world->Frame(1.0f / 60);
    gb::Image img;
    EXPECT_TRUE(system->renderer().ReadPixels(img));
    return img;
  }

  void ExpectProbes(const gb::Image& img, const std::vector<Probe>& probes,
                    const std::string& what) {
    for (const Probe& p : probes) {
      const Rgba8 got = img.at(p.x, p.y);
      EXPECT_EQ(got, p.colour) << what << " at (" << p.x << ", " << p.y << "): got " << int(got.r)
                               << "," << int(got.g) << "," << int(got.b) << "," << int(got.a);
    }
  }

  // Declared before the system, so that it is destroyed after it.
  std::unique_ptr<gb::World> world;
  std::unique_ptr<gb::RenderSystem> system;
  gb::Camera* camera = nullptr;
};

TEST_F(Render, ShowsASpriteAtItsPlaceAsTheCameraSeesIt) {
  Sprite("test/square", {2, 1});  // 2 m square around (2, 1): pixels 90..109 × 25..44
  ExpectProbes(Frame(),
               {{100, 35, kRed},
                {90, 25, kRed},
                {109, 44, kRed},
                {89, 35, kGreen},
                {110, 35, kGreen},
                {100, 24, kGreen},
                {100, 45, kGreen},
                {80, 45, kGreen}},
               "camera at the origin");

  camera->transform().SetPosition({2, 1, -10});
  ExpectProbes(Frame(), {{80, 45, kRed}, {70, 45, kRed}, {69, 45, kGreen}}, "camera on the sprite");

  camera->orthographicSize = 2.25f;  // 20 pixels a metre
  ExpectProbes(Frame(), {{61, 45, kRed}, {59, 45, kGreen}}, "camera zoomed in");
}

TEST_F(Render, MirrorsByRotationScaleAndFlip) {
  // The arrow's pivot is its left edge: red for the first metre, blue for the second.
  struct Case {
    const char* what;
    Vec3 euler, scale{1, 1, 1};
    bool flipX = false, turnedParent = false;
    std::vector<Probe> probes;
  };
  // The arrow is 2 m long, so red covers columns 80 to 89 and blue 90 to 99. Mirrored about its
  // pivot they cover 70 to 79 and 60 to 69. Two mirrorings cancel, which is why a turned and
  // flipped arrow is plain again.
  const std::vector<Probe> plain = {{85, 45, kRed}, {95, 45, kBlue}, {75, 45, kGreen}};
  const std::vector<Probe> mirrored = {{75, 45, kRed}, {65, 45, kBlue}, {85, 45, kGreen}};
  const Case cases[] = {
      {"plain", {}, {1, 1, 1}, false, false, plain},
      {"turned (0, -180, 0)", {0, -180, 0}, {1, 1, 1}, false, false, mirrored},
      {"flipX", {}, {1, 1, 1}, true, false, mirrored},
      {"turned and flipX", {0, -180, 0}, {1, 1, 1}, true, false, plain},
      {"negative x scale", {}, {-1, 1, 1}, false, false, mirrored},
      {"child of a turned parent", {}, {1, 1, 1}, false, true, mirrored},
      {"turned 90 degrees about z",
       {0, 0, 90},
       {1, 1, 1},
       false,
       false,
       {{80, 40, kRed}, {80, 30, kBlue}, {85, 45, kGreen}}},
      {"twice as wide",
       {},
       {2, 1, 1},
       false,
       false,
       {{95, 45, kRed}, {105, 45, kBlue}, {115, 45, kBlue}, {121, 45, kGreen}}},
  };
  for (const Case& c : cases) {
    gb::GameObject* parent = nullptr;
    if (c.turnedParent) {
      parent = &world->CreateObject("Parent");
      parent->transform().SetLocalEulerAngles({0, -180, 0});
    }
    auto* r = Sprite("test/arrow", {}, parent);
    r->transform().SetLocalEulerAngles(c.euler);
    r->transform().SetLocalScale(c.scale);
    r->flipX = c.flipX;
    ExpectProbes(Frame(), c.probes, c.what);
    // For a child the parent is destroyed instead, and has to take the child along. The flush
    // carries the destroy out at once, before the next case adds its own arrow.
    world->Destroy(parent ? *parent : r->gameObject());
    world->FlushDestroys();
  }
}

TEST_F(Render, DrawsBySortingLayerThenOrderThenCreation) {
  struct Case {
    int redLayer, redOrder, blueLayer, blueOrder;
    Rgba8 top;
  };
  const Case cases[] = {
      {0, 0, 0, 0, kBlue},   // equal: the later object is drawn later
      {1, 0, 0, 0, kRed},    // a higher sorting layer is in front
      {0, 5, 0, 2, kRed},    // same layer: the higher order is in front
      {0, 9, 1, -5, kBlue},  // the layer counts before the order
  };
  // Both squares lie in the same place and red is created first, which decides the first case.
  // They are kept for all cases, so the drawing order has to follow each change of the fields.
  auto* red = Sprite("test/square");
  auto* blue = Sprite("test/blue");
  for (const Case& c : cases) {
    red->sortingLayer = c.redLayer;
    red->order = c.redOrder;
    blue->sortingLayer = c.blueLayer;
    blue->order = c.blueOrder;
    ExpectProbes(Frame(), {{80, 45, c.top}},
                 "red " + std::to_string(c.redLayer) + "/" + std::to_string(c.redOrder) +
                     ", blue " + std::to_string(c.blueLayer) + "/" + std::to_string(c.blueOrder));
  }
}

TEST_F(Render, TheRendererColourTintsTheSprite) {
  struct Case {
    gb::Color color;
    Rgba8 expected;
  };
  // The colour multiplies the white sprite: 0.5 × 255 = 127.5 is drawn as about 128, hence the
  // tolerance of 1. With alpha 0 the green background is what is left.
  const Case cases[] = {
      {{1, 1, 1, 1}, {255, 255, 255, 255}},
      {{1, 0, 0, 1}, kRed},
      {{0.5f, 0.5f, 0.5f, 1}, {128, 128, 128, 255}},
      {{1, 1, 1, 0}, kGreen},  // faded out
  };
  auto* white = Sprite("test/white");
  for (const Case& c : cases) {
    white->color = c.color;
    const Rgba8 got = Frame().at(80, 45);
    EXPECT_NEAR(got.r, c.expected.r, 1) << c.color.r;
    EXPECT_NEAR(got.g, c.expected.g, 1) << c.color.g;
    EXPECT_NEAR(got.b, c.expected.b, 1) << c.color.b;
  }
  white->color = {1, 1, 1, 0.5f};  // half over the green background
  const Rgba8 half = Frame().at(80, 45);
  EXPECT_NEAR(half.r, 128, 2);
  EXPECT_EQ(half.g, 255);
}

TEST_F(Render, HiddenSpritesDoNotDrawAndUnknownOnesShowAMagentaBox) {
  Sprite("test/square")->SetEnabled(false);
  Sprite("test/square", {2, 0})->gameObject().SetActive(false);
  Sprite("", {-2, 0});
  ExpectProbes(Frame(), {{80, 45, kGreen}, {100, 45, kGreen}, {60, 45, kGreen}}, "hidden");

  // Captured before the first frame that meets the unknown name. Two frames are drawn and one
  // warning is expected, so drawing may not log each time.
  gb::LogCapture log;
  Sprite("test/none", {0, 2});  // a 1 m box around (0, 2): pixels 75..84 × 20..29
  ExpectProbes(Frame(), {{80, 25, kMagenta}, {86, 25, kGreen}}, "unknown");
  Frame();
  EXPECT_EQ(log.Count("No sprite 'test/none' in content/art"), 1);
}

TEST_F(Render, NoCameraDrawsOnlyTheOverlays) {
  Sprite("test/square");
  camera->SetEnabled(false);
  EXPECT_EQ(Frame().at(80, 45), kBlack);
  EXPECT_EQ(system->spritesDrawn(), 0);
}

TEST_F(Render, AFlashLaysTheSpritesShapeOverItInTheFlashColour) {
  gb::SpriteRenderer* r = Sprite("test/blue");
  system->renderer().PrepareSprites({}, {system->art().IndexOf("test/blue")});
  struct Case {
    gb::Color flash;
    Rgba8 centre;
  };
  // The flash's alpha is its strength: 0 leaves the sprite's own colour and 1 hides it. The sprite
  // covers columns 70 to 89, so column 110 must stay background.
  for (const Case& c : {Case{{1, 1, 1, 0}, kBlue}, Case{{1, 1, 1, 1}, Rgba8{255, 255, 255, 255}},
                        Case{{1, 0, 0, 1}, kRed}}) {
    r->flash = c.flash;
    const gb::Image img = Frame();
    EXPECT_EQ(img.at(80, 45), c.centre);
    EXPECT_EQ(img.at(110, 45), kGreen) << "only the sprite's shape lights up";
  }
}

TEST_F(Render, ALoadedSceneHasItsStretchedWidthsDrawnBeforeItsFirstFrame) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(::testing::TempDir()) / "render_stretched";
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The pivot (0.5, 1) is the middle of the top edge, so an object's y is the top of its ground.
  // The number after the name is the width wanted in metres: ground_6 becomes 6 m, 60 pixels at 10
  // a metre.
  std::ofstream(dir / "level.json") << R"({"version": 1, "pixelsPerMetre": 10, "sprites": [
    {"name": "ground", "size": [2, 1], "pivot": [0.5, 1], "stretch": "x", "shapes": [
      {"type": "rect", "at": [0, -0.5], "size": [2, 1], "fill": "#ff0000", "span": true}]}]})";
  std::vector<gb::LoadError> errors;
  ASSERT_TRUE(system->LoadArt(dir.string(), errors));
  Sprite("level/ground_6", {0, 1, 0});
  Sprite("level/ground_4", {0, -2, 0});
  gb::Vec2 size, pivot;
  // Measuring makes the width known without drawing it, so one image waits. SceneLoaded then has
  // to draw it before a frame asks for it.
  ASSERT_TRUE(system->art().Measure("level/ground_6", size, pivot)) << "as a scene's box does";
  EXPECT_EQ(system->art().waiting(), 1);

  system->SceneLoaded(*world);
  EXPECT_EQ(system->art().waiting(), 0) << "every width the scene shows, drawn together";
  const gb::SpriteArt* six = system->art().Find("level/ground_6");
  ASSERT_NE(six, nullptr);
  EXPECT_EQ(six->image.width, 60);
  const gb::Image img = Frame();
  EXPECT_EQ(img.at(80, 40), kRed) << "6 m of ground from -3 m to 3 m, from 1 m down to 0";
  EXPECT_EQ(img.at(105, 40), kRed);
  EXPECT_EQ(img.at(115, 40), kGreen);
  EXPECT_EQ(img.at(80, 70), kRed) << "the 4 m one, its top at -2 m";
  EXPECT_EQ(img.at(105, 70), kGreen);
}

TEST(ViewScale, TheHeightFillsWideScreensAndTheSixteenByNineWidthFillsNarrowOnes) {
  struct Case {
    gb::Vec2 target;
    float scale;  // pixels per metre for a view 4.5 m tall by half
  };
  // Each expected scale is the smaller of height / 9 m and width / 16 m. For 160 × 120 that is
  // min(13.3, 10) = 10, and for 195 × 90 min(10, 12.2) = 10. An empty target gives 0.
  const Case cases[] = {
      {{160, 90}, 10},   // 16:9
      {{195, 90}, 10},   // 19.5:9: more world at the sides
      {{200, 90}, 10},   // 20:9
      {{160, 120}, 10},  // 4:3: the 16 m width kept, more height
      {{0, 0}, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(gb::ViewScale(c.target, 4.5f), c.scale, 1e-4f) << c.target.x << "x" << c.target.y;
}

TEST_F(Render, AWiderTargetIsFilledWithMoreWorldAndOverlaysDrawOverAllOfIt) {
  // Make replaces the world, so the sprites have to come after it. The middle of the target is now
  // column 100, and the blue square at 9 m covers 180 to 199.
  Make(200, 90);
  Sprite("test/square");
  Sprite("test/blue", {9, 0});  // beyond the 16:9 view's edge at 8 m, inside the 20:9 one
  std::vector<std::string> calls;
  system->AddOverlay([&](gb::World&, gb::Painter& p) {
    calls.push_back("first");
    EXPECT_EQ(p.size(), (gb::Vec2{200, 90}));
    p.FillRect({0, 0, 20, 20}, {0, 0, 1, 1});
  });
  system->AddOverlay([&](gb::World&, gb::Painter& p) {
    calls.push_back("second");
    p.FillRect({10, 10, 20, 20}, {1, 0, 0, 1});
  });
  // One frame runs each overlay once, in the order they were added, so the second rectangle wins
  // where they overlap at (15, 15). Pixel (25, 25) is red because a rectangle's last two numbers
  // are width and height, not a corner.
  const gb::Image img = Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  ExpectProbes(img,
               {{2, 45, kGreen},
                {190, 45, kBlue},
                {100, 45, kRed},
                {5, 5, kBlue},
                {15, 15, kRed},
                {25, 25, kRed},
                {35, 35, kGreen}},
               "filled");
  const gb::Vec2 s = system->view().WorldToScreen({2, 1});
  EXPECT_EQ(s, (gb::Vec2{120, 35}));
  EXPECT_EQ(system->view().ScreenToWorld(s), (gb::Vec2{2, 1}));
}

TEST_F(Render, ANarrowerTargetKeepsTheWidthAndShowsMoreHeight) {
  Make(160, 120);
  // 120 pixels at 10 a metre show 6 m above and below the middle row 60, so a height of 5.5 m
  // lands on row 5.
  Sprite("test/square", {0, 5.5f});  // above the 16:9 view's top at 4.5 m
  ExpectProbes(Frame(), {{80, 5, kRed}, {80, 60, kGreen}}, "4:3");
  EXPECT_EQ(system->view().WorldToScreen({8, 0}), (gb::Vec2{160, 60}));
}

TEST_F(Render, ThePainterDrawsSpritesTextAndClips) {
  // Kept to measure text after the frame, so the painter has to outlive the overlay call.
  gb::Painter* painter = nullptr;
  system->AddOverlay([&](gb::World&, gb::Painter& p) {
    painter = &p;
    p.DrawSprite("test/arrow", {0, 0, 40, 10}, {1, 1, 1, 1});         // stretched ×2
    p.DrawSprite("test/arrow", {0, 10, 40, 10}, {1, 1, 1, 1}, true);  // mirrored
    p.SetClip({0, 20, 10, 10});
    p.FillRect({0, 20, 40, 10}, {0, 0, 1, 1});
    // Without this the rounded rectangle and the text would fall outside the clip and not be
    // drawn.
    p.ClearClip();
    p.FillRoundedRect({100, 0, 40, 40}, 10, {0, 0, 1, 1});
    p.DrawText("Gate", {40, 50, 120, 40}, 24, {1, 0, 0, 1}, gb::TextAlign::Center);
  });
  const gb::Image img = Frame();
  ExpectProbes(img,
               {{5, 5, kRed},
                {35, 5, kBlue},
                {5, 15, kBlue},
                {35, 15, kRed},
                {5, 25, kBlue},
                {15, 25, kGreen},
                {120, 20, kBlue},
                {101, 1, kGreen}},
               "painter");
  // Counts reddish pixels from row 50 down, inside and beside the text's box. The comparison adds
  // 1 or 0, so the red halves of the arrows at the top change neither counter.
  int red = 0, outside = 0;
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 160; ++x) {
      const Rgba8 p = img.at(x, y);
      const bool inBox = x >= 40 && y >= 50 && y < 90;
      if (p.r > 128 && p.g < 128 && p.b < 128)
        (inBox ? red : outside) += y >= 50;
    }
  EXPECT_GT(red, 30) << "the text is drawn in its box";
  EXPECT_EQ(outside, 0);
  ASSERT_NE(painter, nullptr);
  const gb::Vec2 one = painter->MeasureText("Gate", 24), two = painter->MeasureText("GateGate", 24);
  EXPECT_GT(one.x, 20);
  EXPECT_NEAR(two.x, 2 * one.x, 2);
  EXPECT_GE(one.y, 24);
}

TEST_F(Render, SavesTheFrameAsAPng) {
  Sprite("test/square", {2, 1});
  const gb::Image drawn = Frame();
  const std::string path = ::testing::TempDir() + "/render_frame.png";
  // True means only that the write was taken on; the file is ready once FinishScreenshots returns.
  ASSERT_TRUE(system->SaveFrame(path));
  ASSERT_TRUE(system->FinishScreenshots());
  std::string why;
  auto png = gbtest::DecodePng(gbtest::ReadBytes(path), why);
  ASSERT_TRUE(png) << why;
  EXPECT_EQ(png->width, 160);
  EXPECT_EQ(png->height, 90);
  EXPECT_EQ(png->pixels, drawn.pixels);

  const std::string next = ::testing::TempDir() + "/render_next.png";
  // A file left by an earlier run would decode just as well and hide a screenshot that was never
  // taken. The request is served by the next frame.
  std::remove(next.c_str());
  system->RequestScreenshot(next);
  Frame();
  ASSERT_TRUE(system->FinishScreenshots());
  png = gbtest::DecodePng(gbtest::ReadBytes(next), why);
  ASSERT_TRUE(png) << why;
  EXPECT_EQ(png->at(100, 35), kRed);

  // Written on a thread of its own: a file that cannot be written is known when it is done.
  gb::LogCapture log;
  ASSERT_TRUE(system->SaveFrame("/nonexistent-dir/shot.png"));
  std::vector<std::string> failed;
  EXPECT_FALSE(system->FinishScreenshots(&failed));
  EXPECT_EQ(failed, std::vector<std::string>{"/nonexistent-dir/shot.png"});
  EXPECT_EQ(log.Count("Cannot write the image file /nonexistent-dir/shot.png"), 1);
  EXPECT_TRUE(system->FinishScreenshots()) << "a failure is told once";
}

TEST(NullRender, DrawsNothingButRunsOverlaysAndMeasuresText) {
  gb::World world;
  auto system = std::make_unique<gb::RenderSystem>(world, std::make_unique<gb::NullRenderer>());
  world.CreateObject("Camera").AddComponent<gb::Camera>();
  world.CreateObject("S").AddComponent<gb::SpriteRenderer>()->sprite = "missing";
  gb::Vec2 size, measured;
  system->AddOverlay([&](gb::World&, gb::Painter& p) {
    size = p.size();
    measured = p.MeasureText("héllo", 10);
  });
  gb::LogCapture log;
  world.Frame(1.0f / 60);
  EXPECT_EQ(size, (gb::Vec2{1280, 720}));
  // The text has five characters but six bytes in UTF-8, so the width counts characters: 5 ×
  // advance × 10.
  EXPECT_EQ(measured, (gb::Vec2{5 * gb::NullPainter::kAdvance * 10, 10}));
  EXPECT_EQ(log.Count("No sprite 'missing' in content/art"), 1);
  EXPECT_FALSE(system->SaveFrame(::testing::TempDir() + "/null.png"));
}

TEST(WindowRender, OpensAWindowWhereTheVideoDriverAllows) {
  // Software all the way down: the GL drivers SDL would load to show the window leave
  // allocations that the leak checker blames on us.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  std::string err;
  auto window = gb::SdlRenderer::OpenWindow("Gatebreaker test", 320, 180, err);
  // The hints hold for the whole process. They are cleared before the skip below, so they do not
  // reach later tests whichever way this one ends.
  SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
  SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  if (!window)
    GTEST_SKIP() << "no window here: " << err;
  // Checked now because the window is moved into the system next and this pointer is then null.
  EXPECT_NE(window->window(), nullptr);
  EXPECT_EQ(window->targetSize(), (gb::Vec2{320, 180}));
  gb::World world;
  gb::RenderSystem system(world, std::move(window));
  world.CreateObject("Camera").AddComponent<gb::Camera>()->backgroundColor = {0, 0, 1, 1};
  const std::string path = ::testing::TempDir() + "/window.png";
  system.RequestScreenshot(path);
  world.Frame(1.0f / 60);
  ASSERT_TRUE(system.FinishScreenshots());
  std::string why;
  auto png = gbtest::DecodePng(gbtest::ReadBytes(path), why);
  ASSERT_TRUE(png) << why;
  EXPECT_EQ(png->at(160, 90), kBlue);
}

}  // namespace
