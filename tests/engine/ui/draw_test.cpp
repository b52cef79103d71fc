/*
 * Runs DrawInterface over small scenes and compares, as text, the calls it makes on a painter:
 * their order, rectangles, clips and tints. The painter's own size and text measure fix the
 * expected numbers. Scenes are laid out in reference pixels with y upwards from the anchor, while
 * recorded rectangles are in screen pixels from the top-left with y downwards. The last test
 * leaves drawing aside and checks how an image's fill amount is clamped.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <sstream>

#include "engine/content/scene_builder.h"
#include "engine/log.h"
#include "engine/render/null_renderer.h"
#include "engine/render/render_system.h"
#include "engine/text.h"
#include "engine/ui/ui_fixture.h"
#include "engine/ui/ui_system.h"

namespace {

using gb::Color;
using gb::Rect;

// Writes every call as a line, so a test can compare what was drawn, in order.
class RecordingPainter : public gb::Painter {
 public:
  std::vector<std::string> calls;
  gb::Vec2 screen{1280, 720};

  gb::Vec2 size() const override { return screen; }
  void FillRect(Rect r, Color c) override { Note("fill " + R(r) + " " + C(c)); }
  // The radius is left out of the line, as are an outline's thickness, a sprite's flag and a
  // text's colour and alignment, so these tests do not notice changes in them.
  void FillRoundedRect(Rect r, float, Color c) override { Note("round " + R(r) + " " + C(c)); }
  void OutlineRect(Rect r, float, Color c) override { Note("outline " + R(r) + " " + C(c)); }
  void DrawSprite(std::string_view s, Rect r, Color c, bool) override {
    Note("sprite " + std::string(s) + " " + R(r) + " " + C(c));
  }
  void DrawText(std::string_view t, Rect r, float px, Color, gb::TextAlign) override {
    Note("text '" + std::string(t) + "' " + R(r) + " " + N(px));
  }
  // Half of px for each byte of the text, so 'En pausa' at 24 px is 8 * 12 = 96 wide. An accented
  // letter in UTF-8 would count twice.
  gb::Vec2 MeasureText(std::string_view t, float px) override { return {px * t.size() / 2, px}; }
  void SetClip(Rect r) override { Note("clip " + R(r)); }
  void ClearClip() override { Note("unclip"); }

 private:
  void Note(std::string s) { calls.push_back(std::move(s)); }
  static std::string N(float v) {
    // Stream formatting drops trailing zeros and keeps six significant digits, so 40.0f is written
    // as 40 and 14.4f as 14.4, which the expected strings rely on.
    std::ostringstream o;
    o << v;
    return o.str();
  }
  static std::string R(Rect r) { return N(r.x) + "," + N(r.y) + "," + N(r.w) + "," + N(r.h); }
  static std::string C(Color c) { return N(c.r) + "/" + N(c.a); }
};

TEST(DrawInterface, DrawsElementsInHierarchyOrderWithFillsTintsAndText) {
  gb::World world;
  gb::GameObject& canvas = gbtest::MakeCanvas(world);
  // A life bar: a frame, then its fill (half, from the left) over it, then a label.
  gb::GameObject& frame = gbtest::MakeElement(canvas, "Frame", {0, 1}, {110, -30}, {200, 20});
  frame.AddComponent<gb::UiImage>()->sprite = "ui/bar_frame";
  // Anchored at the frame's middle with the frame's size, it covers the frame exactly; as a child
  // it is drawn after its parent and before the canvas's next child.
  gb::GameObject& fill = gbtest::MakeElement(frame, "Fill", {0.5f, 0.5f}, {}, {200, 20});
  auto* fillImage = fill.AddComponent<gb::UiImage>();
  fillImage->color = {1, 0, 0, 1};
  fillImage->fillAmount = 0.5f;
  gb::GameObject& label = gbtest::MakeElement(canvas, "Gold", {0.5f, 0.5f}, {}, {100, 40});
  label.AddComponent<gb::UiText>()->text = "1,234";
  // A disabled-looking button: its image is tinted by the disabled colour.
  gb::GameObject& pause = gbtest::MakeElement(canvas, "Pause", {1, 1}, {-50, -50}, {60, 60});
  pause.AddComponent<gb::UiImage>();
  auto* button = pause.AddComponent<gb::UiButton>();
  button->interactable = false;
  button->disabledColor = {0.5f, 0.5f, 0.5f, 0.5f};
  // Hidden pieces draw nothing.
  gb::GameObject& hidden = gbtest::MakeElement(canvas, "Hidden", {0.5f, 0.5f}, {}, {10, 10});
  hidden.AddComponent<gb::UiImage>()->SetEnabled(false);
  gb::GameObject& empty = gbtest::MakeElement(canvas, "Empty", {0.5f, 0.5f}, {}, {10, 10});
  empty.AddComponent<gb::UiImage>()->fillAmount = 0;

  RecordingPainter painter;
  painter.screen = {2560, 1440};  // twice the reference: every length doubles
  gb::DrawInterface(world, painter);
  // The frame's centre is 110 from the left and 30 below the top, so its corner is at 10,20 and
  // doubles to 20,40. The half fill keeps its full rectangle and is cut by a clip 200 wide, half
  // of 400, which is lifted again before the label.
  EXPECT_EQ(painter.calls, (std::vector<std::string>{
                               "sprite ui/bar_frame 20,40,400,40 1/1",
                               "clip 20,40,200,40",
                               "fill 20,40,400,40 1/1",
                               "unclip",
                               "text '1,234' 1180,680,200,80 48",
                               "fill 2400,40,120,120 0.5/0.5",
                           }));
}

TEST(DrawInterface, FillDirectionsCutFromTheirEdge) {
  struct Case {
    gb::FillDirection dir;
    const char* clip;
  };
  const Case cases[] = {{gb::FillDirection::LeftToRight, "clip 0,0,25,100"},
                        {gb::FillDirection::RightToLeft, "clip 75,0,25,100"},
                        {gb::FillDirection::BottomToTop, "clip 0,75,100,25"},
                        {gb::FillDirection::TopToBottom, "clip 0,0,100,25"}};
  for (const Case& c : cases) {
    gb::World world;
    gb::GameObject& canvas = gbtest::MakeCanvas(world);
    // Anchored top-left and moved by half its size, the bar covers 0,0 to 100,100. A quarter of it
    // is 25 px, so fills that start at the right or the bottom have their clip at 100 - 25 = 75.
    auto& bar = gbtest::MakeElement(canvas, "Bar", {0, 1}, {50, -50}, {100, 100});
    auto* image = bar.AddComponent<gb::UiImage>();
    image->fillAmount = 0.25f;
    image->fillDirection = c.dir;
    RecordingPainter painter;
    gb::DrawInterface(world, painter);
    ASSERT_EQ(painter.calls.size(), 3u);
    EXPECT_EQ(painter.calls[0], c.clip);
  }
}

TEST(DrawInterface, ASlicedSpriteKeepsItsEndsAndStretchesOnlyItsMiddle) {
  // A button sprite four times as wide as it is tall, drawn twice as wide and as a square; a
  // plain sprite beside them is stretched whole.
  struct Case {
    const char* what;
    const char* sprite;
    gb::Vec2 size;
    std::vector<std::string> calls;
  };
  // At height 50 the 4:1 sprite is naturally 200 wide. Each end is half of that, 100 px, drawn by
  // placing the whole sprite at one side and clipping to its outer half. The 200 px between them
  // show the central 2 % of a copy 10000 wide, centred at 200. The square does the same
  // vertically: 50 wide gives 12.5 tall, with halves of 6.25 clipped at 6. Clips reach 1 px past
  // the element on the sides that are not cut.
  const Case cases[] = {
      {"wide",
       "button",
       {400, 50},
       {"clip 0,-1,100,52", "sprite button 0,0,200,50 1/1", "clip 100,-1,200,52",
        "sprite button -4800,0,10000,50 1/1", "clip 300,-1,100,52",
        "sprite button 200,0,200,50 1/1", "unclip"}},
      {"square",
       "button",
       {50, 50},
       {"clip -1,0,52,6", "sprite button 0,0,50,12.5 1/1", "clip -1,6,52,38",
        "sprite button 0,-925,50,1900 1/1", "clip -1,44,52,6", "sprite button 0,37.5,50,12.5 1/1",
        "unclip"}},
      {"at its own shape", "button", {200, 50}, {"sprite button 0,0,200,50 1/1"}},
      {"not sliced", "picture", {400, 50}, {"sprite picture 0,0,400,50 1/1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gb::World world;
    gb::UiSystem ui(world);
    gb::UiLooks looks;
    looks.sliced = {"button"};
    ui.SetLooks(looks);
    gb::RenderSystem render(world, std::make_unique<gb::NullRenderer>());
    // Both sprites get the same 2 by 0.5 size, so only the name in looks.sliced separates the two
    // behaviours.
    for (const char* name : {"button", "picture"})
      render.art().Add({name, {2, 0.5}, {0.5f, 0.5f}, {}});
    gb::GameObject& canvas = gbtest::MakeCanvas(world);
    gbtest::MakeElement(canvas, "Image", {0, 1}, {c.size.x / 2, -c.size.y / 2}, c.size)
        .AddComponent<gb::UiImage>()
        ->sprite = c.sprite;
    RecordingPainter painter;
    gb::DrawInterface(world, painter);
    EXPECT_EQ(painter.calls, c.calls);
  }
}

TEST(DrawInterface, LabelsShowTheLanguageInForceAndALongOneShrinksToItsBoxWhileReadable) {
  gb::World world;
  gb::Language language(
      world,
      {{"en", "English", "", {{"Paused", "Paused"}, {"Resume", "Resume"}}},
       {"es", "Español", "", {{"Paused", "En pausa"}, {"Resume", "Continuar la partida ya"}}}});
  language.Use("es");
  gb::GameObject& canvas = gbtest::MakeCanvas(world);
  // The painter's letters are half as wide as they are tall.
  gbtest::MakeElement(canvas, "Title", {0, 1}, {50, -50}, {100, 100})
      .AddComponent<gb::UiText>()
      ->text = "Paused";
  gbtest::MakeElement(canvas, "Button", {0, 1}, {50, -150}, {100, 100})
      .AddComponent<gb::UiText>()
      ->text = "Resume";
  gbtest::MakeElement(canvas, "Count", {0, 1}, {50, -250}, {100, 100})
      .AddComponent<gb::UiText>()
      ->text = "12";
  RecordingPainter painter;
  gb::DrawInterface(world, painter);
  // The long label would be 23 * 12 = 276 wide in a box of 100, which asks for 36 %; shrinking
  // stops at 60 %, so it is drawn at 14.4 px and still runs over. '12' is in no table and is drawn
  // as written.
  EXPECT_EQ(painter.calls, (std::vector<std::string>{
                               "text 'En pausa' 0,0,100,100 24",  // 96 wide: fits
                               "text 'Continuar la partida ya' 0,100,100,100 14.4",  // 60%
                               "text '12' 0,200,100,100 24",
                           }));
}

// A frame nobody will see (headless): nothing is laid out or drawn, but the look-ups drawing
// makes still happen, so a missing sprite or translation is reported as when drawn.
class UnseenPainter : public RecordingPainter {
 public:
  bool drawing() const override { return false; }
};

TEST(DrawInterface, AnUnseenFrameDrawsNothingButLooksUpItsSpritesAndTexts) {
  gb::World world;
  gb::UiSystem ui(world);
  gb::Language language(world, {{"en", "English", "", {{"Paused", "Paused"}, {"Back", "Back"}}},
                                {"es", "Español", "", {{"Back", "Volver"}}}});
  language.Use("es");
  gb::GameObject& canvas = gbtest::MakeCanvas(world);
  auto& bar = gbtest::MakeElement(canvas, "Bar", {0, 1}, {50, -50}, {100, 100});
  bar.AddComponent<gb::UiImage>()->sprite = "ui/bar_frame";
  bar.AddComponent<gb::UiText>()->text = "Paused";
  gbtest::MakeElement(canvas, "Spent", {0, 1}, {50, -50}, {100, 100})
      .AddComponent<gb::UiImage>()
      ->fillAmount = 0;
  UnseenPainter painter;
  painter.screen = {640, 360};
  gb::LogCapture log;
  gb::DrawInterface(world, painter);
  gb::DrawInterface(world, painter);
  // Each of the two frames asks for the sprite once, with an empty rectangle because nothing was
  // laid out. The text and the spent bar leave no call.
  EXPECT_EQ(painter.calls, (std::vector<std::string>{"sprite ui/bar_frame 0,0,0,0 1/1",
                                                     "sprite ui/bar_frame 0,0,0,0 1/1"}));
  EXPECT_EQ(log.Count("Text 'Paused' has no translation in 'es'; it shows in English"), 1);
  EXPECT_EQ(ui.screenSize(), (gb::Vec2{640, 360})) << "pointers still map to this screen";
}

TEST(Image, FillAmountIsClampedToZeroToOne) {
  gb::UiImage image;
  // Pairs of value set and value read back. NAN has to become 0: it fails every ordered
  // comparison, so a plain min and max could let it through.
  const float cases[][2] = {{0.25f, 0.25f}, {1.5f, 1}, {-0.2f, 0}, {1, 1}, {0, 0}, {NAN, 0}};
  for (const auto& [set, read] : cases) {
    image.fillAmount = set;
    EXPECT_EQ(float(image.fillAmount), read) << set;
  }

  // Scene data is clamped the same way.
  gb::World world;
  auto* loaded = world.CreateObject("Bar").AddComponent<gb::UiImage>();
  gb::LoadContext ctx{&world, nullptr, "bar.json", "Bar"};
  std::string err;
  // An out-of-range number is not a load error: read must return true, and the value ends at 1.
  ASSERT_TRUE(loaded->type().FindField("fillAmount")->read(*loaded, 3, ctx, err)) << err;
  EXPECT_EQ(float(loaded->fillAmount), 1);
}

}  // namespace
