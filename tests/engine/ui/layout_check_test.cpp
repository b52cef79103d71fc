// The layout check finds what a player would see cut, crowded or unfinished, and nothing else.
#include "engine/ui/layout_check.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/render/null_renderer.h"
#include "engine/ui/ui_fixture.h"

namespace {

using gb::LayoutRule;

// A 400x300 board in the middle of a 1280x720 screen; text measures 0.6 of its size a letter.
struct Board {
  // The order of these members matters, as they are initialised from top to bottom: the canvas
  // needs the world, and the board needs the canvas.
  gb::World world;
  gb::NullPainter measure;
  gb::GameObject& canvas = gbtest::MakeCanvas(world);
  gb::GameObject& board = Image(canvas, "Board", {0, 0}, {400, 300});

  // The offset runs from the parent's centre to the element's centre, with y upwards, so on the
  // board x = 200 is the right edge.
  static gb::GameObject& Image(gb::GameObject& parent, const char* name, gb::Vec2 at,
                               gb::Vec2 size) {
    gb::GameObject& o = gbtest::MakeElement(parent, name, {0.5f, 0.5f}, at, size);
    o.AddComponent<gb::UiImage>();
    return o;
  }
  static gb::GameObject& Label(gb::GameObject& parent, const char* name, gb::Vec2 at, gb::Vec2 size,
                               const char* text, float fontSize = 20,
                               gb::TextAlign align = gb::TextAlign::Center) {
    gb::GameObject& o = gbtest::MakeElement(parent, name, {0.5f, 0.5f}, at, size);
    auto* t = o.AddComponent<gb::UiText>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = align;
    return o;
  }

  // With a null argument the whole interface is checked; otherwise only faults inside that object
  // are reported. The options point at this board's own painter, so they must not outlive it.
  std::vector<gb::LayoutFault> Check(const gb::GameObject* within = nullptr) {
    gb::LayoutCheckOptions o;
    o.measure = &measure;
    o.within = within;
    o.placeholder = [](const gb::UiImage& i) {
      return i.sprite == "stand-in" ? std::string("the stand-in sprite") : std::string();
    };
    // "round" is drawn as a circle; a plain box has no shape to keep.
    o.aspect = [](const gb::UiImage& i) { return i.sprite == "round" ? 1.0f : 0.0f; };
    return gb::CheckLayout(world, {1280, 720}, o);
  }
};

TEST(LayoutCheck, NamesEachKindOfFaultWithItsElementAndNothingOnAGoodBoard) {
  struct Case {
    const char* what;
    std::function<void(Board&)> build;
    std::vector<LayoutRule> faults;  // of the element "X"
  };
  using R = LayoutRule;
  const Case cases[] = {
      {"a title that fits",
       [](Board& b) {
         Board::Label(b.board, "X", {0, 100}, {300, 40}, "Area cleared!");
       },
       {}},
      // 22 letters of 12 px in 240 px: 91 % of its size, which the renderer shrinks to.
      {"a label a little long",
       [](Board& b) {
         Board::Label(b.board, "X", {0, 0}, {240, 40}, "Cruceta derecha grande");
       },
       {}},
      // 22 letters in 180 px: 68 %, past what stays readable.
      {"a label far too long",
       [](Board& b) {
         Board::Label(b.board, "X", {0, 0}, {180, 40}, "Cruceta derecha grande");
       },
       {R::Text}},
      {"letters taller than their box",
       [](Board& b) {
         // Two letters at size 34 are about 41 px wide and fit easily; the height, 34 in a box of
         // 20, is the fault.
         Board::Label(b.board, "X", {0, 0}, {200, 20}, "OK", 34);
       },
       {R::Text}},
      {"two labels over each other",
       [](Board& b) {
         // At size 18 a letter is 10.8 px wide. The prefix is right-aligned to its box's edge at
         // -60 + 75 = 15, and X starts at 52 - 45 = 7, so the two texts share 8 px.
         Board::Label(b.board, "Prefix", {-60, 0}, {150, 26}, "Next one in", 18,
                      gb::TextAlign::Right);
         Board::Label(b.board, "X", {52, 0}, {90, 26}, "10:0", 18, gb::TextAlign::Left);
       },
       {R::Overlap}},
      {"a prefix that hangs from its number and runs into it",
       [](Board& b) {
         gb::GameObject& count =
             Board::Label(b.board, "Count", {52, 0}, {90, 26}, "10:0", 18, gb::TextAlign::Left);
         // Placed from its parent's centre, its text ends at 52 - 110 + 75 = 17, which is 10 px
         // past the 7 where the count starts. Being parent and child does not excuse the overlap.
         Board::Label(count, "X", {-110, 0}, {150, 26}, "Next one in", 18, gb::TextAlign::Right);
       },
       {R::Overlap}},
      {"two boxes that overlap where their texts do not",
       [](Board& b) {
         Board::Label(b.board, "Prefix", {-80, 0}, {150, 26}, "Next one in", 18,
                      gb::TextAlign::Right);
         Board::Label(b.board, "X", {52, 0}, {90, 26}, "10:0", 18, gb::TextAlign::Left);
       },
       {}},
      {"a label on a plate behind it",
       [](Board& b) {
         Board::Image(b.board, "Plate", {0, 0}, {200, 60});
         // Text over an image is no overlap fault, or every button with a caption would be
         // reported.
         Board::Label(b.board, "X", {0, 0}, {180, 40}, "Buy");
       },
       {}},
      {"a count that hangs off its board",
       [](Board& b) {
         Board::Label(b.board, "X", {250, 0}, {120, 40}, "6", 40, gb::TextAlign::Left);
       },
       {R::OutsideBoard}},
      {"an element past the screen's edge",
       [](Board& b) {
         // The centre is at 640 + 600 = 1240 and half the width is 100, so it ends at 1340, 60 px
         // past the screen. Its parent is the canvas, so the board's edge plays no part.
         Board::Image(b.canvas, "X", {600, 0}, {200, 60});
       },
       {R::OutsideScreen}},
      {"an invisible element past the screen's edge",
       [](Board& b) {
         Board::Image(b.canvas, "X", {600, 0}, {200, 60}).GetComponent<gb::UiImage>()->color.a = 0;
       },
       {}},
      {"a round icon drawn as an egg",
       [](Board& b) {
         // 60 / 72 is 0.83 against the wanted 1, about 17 % off, well beyond the small difference
         // the next case allows.
         Board::Image(b.board, "X", {0, 0}, {60, 72}).GetComponent<gb::UiImage>()->sprite =
             gb::SpriteRef("round");
       },
       {R::Stretched}},
      // 5 % wider than round: no eye tells.
      {"a round icon a little off its shape",
       [](Board& b) {
         Board::Image(b.board, "X", {0, 0}, {63, 60}).GetComponent<gb::UiImage>()->sprite =
             gb::SpriteRef("round");
       },
       {}},
      {"a plain box at any shape",
       [](Board& b) {
         Board::Image(b.board, "X", {0, 0}, {300, 20});
       },
       {}},
      {"an image left at its stand-in",
       [](Board& b) {
         Board::Image(b.board, "X", {0, 0}, {60, 60}).GetComponent<gb::UiImage>()->sprite =
             gb::SpriteRef("stand-in");
       },
       {R::Placeholder}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh world for each case, so nothing left by the previous one is counted.
    Board b;
    c.build(b);
    std::vector<LayoutRule> got;
    for (const gb::LayoutFault& f : b.Check()) {
      // Each fault must belong to X; one on a neighbour fails here even if its rule is the
      // expected one.
      EXPECT_TRUE(f.path.ends_with("/X")) << f.path << ": " << f.problem;
      got.push_back(f.rule);
    }
    EXPECT_EQ(got, c.faults);
  }
}

TEST(LayoutCheck, AFaultSaysHowFarAndNamesTheOtherElement) {
  Board b;
  Board::Label(b.board, "Count", {250, 0}, {120, 40}, "6", 40, gb::TextAlign::Left);
  const auto faults = b.Check();
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].path, "Canvas/Board/Count");
  EXPECT_EQ(faults[0].other, "Canvas/Board");
  // The board's right edge is at 200; the count's box starts at 190 and its "6" is 24 px wide.
  EXPECT_EQ(faults[0].problem, "reaches 14 px past its board");
}

TEST(LayoutCheck, AnOpenedWindowReportsOnlyItsOwnFaults) {
  Board b;
  Board::Image(b.canvas, "Outside", {600, 0}, {200, 60});
  gb::GameObject& window = Board::Image(b.canvas, "Window", {0, 0}, {300, 200});
  // 29 letters of 12 px need 348 px in a box of 100, far below a readable size.
  Board::Label(window, "Long", {0, 0}, {100, 40}, "A label far too long for this");
  EXPECT_EQ(b.Check().size(), 2u) << "off the screen, and too long; the board backs the window";
  // Outside is a sibling of the window, not inside it, so its fault drops out.
  const auto mine = b.Check(&window);
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_EQ(mine[0].path, "Canvas/Window/Long");
}

}  // namespace
