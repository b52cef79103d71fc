// Stretchable sprites: one sprite written at one width, drawn at any width, exactly as the same
// shapes written out at that width would be.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/log.h"
#include "engine/render/art.h"
#include "engine/render/sprite_names.h"

namespace {

namespace fs = std::filesystem;

// Writes an art folder with a palette and one sprite file, and returns its path. An old folder of
// that name is wiped first, so repeated calls with one name never see each other's files. Sprites
// in level.json are then found as level/<name>, and the palette defines ink, the one named colour
// the shapes use.
std::string ArtFolder(const std::string& name, const std::string& sprites) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("stretch_" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "palette.json") << R"({"version": 1, "colors": {"ink": "#141824"}})";
  std::ofstream(dir / "level.json") << sprites;
  return dir.string();
}

// A ground written once at 4 m (edges span, grooves repeat from the left, a bolt at each end),
// and the same ground written out by hand at 10 m.
const char* kGround = R"({"version": 1, "pixelsPerMetre": 32, "sprites": [
  {"name": "ground", "size": [4, 2], "pivot": [0.5, 1], "stretch": "x", "shapes": [
    {"type": "rect", "at": [0, -1], "size": [4, 2], "corner": 0.06, "fill": "#506080",
     "outline": {"color": "ink", "width": 0.04}, "span": true},
    {"type": "rect", "at": [0, -0.05], "size": [3.88, 0.04], "fill": "#ffffff30", "span": true},
    {"type": "rect", "at": [-1, -1], "size": [0.06, 1], "fill": "ink", "edge": "left", "repeat": 2},
    {"type": "circle", "at": [-1.75, -0.3], "radius": 0.05, "fill": "ink", "edge": "left"},
    {"type": "circle", "at": [1.75, -0.3], "radius": 0.05, "fill": "ink", "edge": "right"}]},
  {"name": "written_10", "size": [10, 2], "pivot": [0.5, 1], "shapes": [
    {"type": "rect", "at": [0, -1], "size": [10, 2], "corner": 0.06, "fill": "#506080",
     "outline": {"color": "ink", "width": 0.04}},
    {"type": "rect", "at": [0, -0.05], "size": [9.88, 0.04], "fill": "#ffffff30"},
    {"type": "rect", "at": [-4, -1], "size": [0.06, 1], "fill": "ink"},
    {"type": "rect", "at": [-2, -1], "size": [0.06, 1], "fill": "ink"},
    {"type": "rect", "at": [0, -1], "size": [0.06, 1], "fill": "ink"},
    {"type": "rect", "at": [2, -1], "size": [0.06, 1], "fill": "ink"},
    {"type": "rect", "at": [4, -1], "size": [0.06, 1], "fill": "ink"},
    {"type": "circle", "at": [-4.75, -0.3], "radius": 0.05, "fill": "ink"},
    {"type": "circle", "at": [4.75, -0.3], "radius": 0.05, "fill": "ink"}]}]})";

TEST(Stretch, ASizedNameDrawsTheSpriteThatWideAsIfWrittenOut) {
  gb::Art art;
  std::vector<gb::LoadError> errors;
  ASSERT_TRUE(art.LoadDir(ArtFolder("ground", kGround), errors)) << errors.front().ToString();
  const gb::SpriteArt* natural = art.Find("level/ground");
  ASSERT_NE(natural, nullptr) << "the sprite itself, at its own width";
  EXPECT_EQ(natural->size, (gb::Vec2{4, 2}));

  // Taken before any width is asked for, so the growth checked below comes from ground_10 alone.
  const int count = art.count();
  // The added 6 m show in each kind of shape: the spanning rects grow from 4 to 10 and from 3.88
  // to 9.88, the bolts move 3 m outwards from 1.75 to 4.75, and the groove at -1 moves with the
  // left edge to -4 and repeats every 2 m up to 4, as the next at 6 would lie outside.
  const gb::SpriteArt* ten = art.Find("level/ground_10");
  ASSERT_NE(ten, nullptr);
  EXPECT_EQ(ten->size, (gb::Vec2{10, 2}));
  // `natural` is still read after a sprite was added, so adding one must not move those already
  // handed out.
  EXPECT_EQ(ten->pivot, natural->pivot);
  const gb::SpriteArt* written = art.Find("level/written_10");
  ASSERT_EQ(ten->image.width, written->image.width);
  EXPECT_TRUE(ten->image.pixels == written->image.pixels) << "pixel for pixel";

  EXPECT_EQ(art.Find("level/ground_10"), ten) << "made once";
  EXPECT_EQ(art.count(), count + 1);
  EXPECT_NE(art.Find("level/ground_2.5"), nullptr) << "any width, narrower too";
  EXPECT_EQ(art.Find("level/written_10_3"), nullptr) << "only stretchable sprites stretch";
  // Capturing starts here, so the count covers just the three lookups below: all fail, but one
  // warning is expected from them together.
  gb::LogCapture log;
  EXPECT_EQ(art.Find("level/ground_0"), nullptr);
  EXPECT_EQ(art.Find("level/ground_x"), nullptr);
  EXPECT_EQ(art.Find("level/ground_999"), nullptr) << "wider than a texture may be";
  EXPECT_EQ(log.Count(gb::LogLevel::Warning), 1);
}

// Follows a sized sprite from being asked for to being drawn. Measure and IndexOf only register
// the width, Finish draws what is waiting, and at() draws a sprite that is wanted earlier.
TEST(Stretch, WidthsAskedForAreMeasuredAtOnceAndDrawnTogetherWhenNeeded) {
  gb::Art art;
  std::vector<gb::LoadError> errors;
  ASSERT_TRUE(art.LoadDir(ArtFolder("together", kGround), errors)) << errors.front().ToString();
  EXPECT_EQ(art.waiting(), 0) << "the art folder's own sprites are drawn at load";
  gb::Vec2 size, pivot;
  ASSERT_TRUE(art.Measure("level/ground_10", size, pivot));
  EXPECT_EQ(size, (gb::Vec2{10, 2}));
  EXPECT_EQ(pivot, (gb::Vec2{0.5f, 1}));
  // An index can be handed out before the image exists; it still leads to the same sprite after
  // Finish.
  const int six = art.IndexOf("level/ground_6");
  EXPECT_EQ(art.waiting(), 2) << "measured and looked up, not drawn yet";
  EXPECT_FALSE(art.Measure("level/ground_x", size, pivot));

  art.Finish();
  EXPECT_EQ(art.waiting(), 0);
  const gb::SpriteArt* ten = art.Find("level/ground_10");
  const gb::SpriteArt* written = art.Find("level/written_10");
  ASSERT_TRUE(ten && written);
  EXPECT_TRUE(ten->image.pixels == written->image.pixels) << "drawn as if written out";
  // 6 m at 32 pixels per metre: 192 pixels.
  EXPECT_EQ(art.at(six).image.width, 6 * 32);

  // This leaves ground_3 waiting; the second IndexOf below finds the same entry, and at() has to
  // draw it.
  art.IndexOf("level/ground_3");
  EXPECT_EQ(art.at(art.IndexOf("level/ground_3")).image.width, 3 * 32)
      << "an image wanted before Finish is drawn then";
  EXPECT_EQ(art.waiting(), 0);
}

TEST(Stretch, LoadingKnowsEveryWidthOfAStretchableSpriteByName) {
  const fs::path content = fs::path(::testing::TempDir()) / "stretch_names";
  fs::remove_all(content);
  fs::create_directories(content);
  fs::copy(ArtFolder("names", kGround), content / "art");
  const gb::SpriteNameSet* names = gb::SpriteNames(content.string());
  ASSERT_NE(names, nullptr);
  EXPECT_TRUE(names->contains("level/ground"));
  // 17.5 is written nowhere in the art, so the set has to take the name apart into a stretchable
  // base and a positive width.
  EXPECT_TRUE(names->contains("level/ground_17.5"));
  EXPECT_TRUE(names->contains("level/written_10"));
  EXPECT_FALSE(names->contains("level/written_10_2")) << "not stretchable";
  // An underscore with nothing after it, or a width below zero, makes no sized name.
  EXPECT_FALSE(names->contains("level/ground_"));
  EXPECT_FALSE(names->contains("level/ground_-3"));
}

TEST(Stretch, BadStretchKeysNameTheSpriteAndShape) {
  // Each case is the tail of one sprite and a part of the error it must give. The same 'repeat' is
  // a known key on a sprite with 'stretch' and an unknown one without it.
  const std::pair<const char*, const char*> cases[] = {
      {R"("stretch": "y", "shapes": [{"type": "circle", "radius": 0.5, "fill": "ink"}])",
       "'stretch' must be \"x\""},
      {R"("stretch": "x", "shapes": [{"type": "circle", "radius": 0.5, "fill": "ink", "span": true}])",
       "shape 0: only a rect with a 'size' can span"},
      {R"("stretch": "x", "shapes": [{"type": "circle", "radius": 0.5, "fill": "ink", "edge": "top"}])",
       "shape 0: 'edge' must be \"left\" or \"right\""},
      {R"("stretch": "x", "shapes": [{"type": "circle", "radius": 0.5, "fill": "ink", "repeat": 0}])",
       "shape 0: 'repeat' must be a positive number"},
      {R"("shapes": [{"type": "circle", "radius": 0.5, "fill": "ink", "repeat": 1}])",
       "shape 0: unknown key 'repeat'"},
      // A flag written as a number, or a type as one, is named like any other fault.
      {R"("stretch": "x", "shapes": [{"type": "rect", "size": [1, 1], "fill": "ink", "span": 1}])",
       "shape 0: 'span' must be true or false"},
      {R"("stretch": "x", "shapes": [{"type": 3, "size": [1, 1], "fill": "ink", "span": true}])",
       "shape 0: only a rect with a 'size' can span"},
  };
  for (const auto& [sprite, message] : cases) {
    gb::Art art;
    std::vector<gb::LoadError> errors;
    // The opening already gives name and size, the case adds the rest, and the closing brackets
    // end the sprite, the list and the file.
    const std::string file =
        std::string(R"({"version": 1, "sprites": [{"name": "s", "size": [1, 1], )") + sprite +
        "}]}";
    EXPECT_FALSE(art.LoadDir(ArtFolder("bad", file), errors));
    // Exactly one error: a fault must not set off others, and errors[0] is read below.
    ASSERT_EQ(errors.size(), 1u) << sprite;
    EXPECT_EQ(errors[0].path, "level/s");
    EXPECT_NE(errors[0].file.find("level.json"), std::string::npos) << errors[0].ToString();
    EXPECT_NE(errors[0].message.find(message), std::string::npos) << errors[0].ToString();
  }
}

}  // namespace
