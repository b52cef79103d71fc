/*
 * Loads sprite art from folders of JSON files and checks names, sizes, single pixels and the error
 * given for each kind of fault. Faulty files are written to the temp directory, while a shared
 * fixture folder is loaded directly, ahead of time and on demand, which must all give the same
 * pixels. The raster tests use no files: they draw single shapes built in code and read pixels
 * whose place in metres is known. The last one compares whole images with a plain per-pixel
 * reference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/log.h"
#include "engine/render/art.h"
#include "engine/render/raster.h"

namespace {

namespace fs = std::filesystem;

const std::string kFixture = std::string(GB_TEST_DATA) + "/render/art";

// A fresh art folder with a palette of one colour and one sprite file.
std::string ArtFolder(const std::string& name, const std::string& sprites) {
  // The folder is emptied first because the table test uses one name for all its cases, and a file
  // left behind would be loaded too. Both streams are temporaries, closed at the end of their
  // statements, so the files are complete before the path is returned.
  const fs::path dir = fs::path(::testing::TempDir()) / ("art_" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "palette.json") << R"({"version": 1, "colors": {"red": "#ff0000"}})";
  std::ofstream(dir / "things.json") << sprites;
  return dir.string();
}

TEST(Art, LoadsTheShippedArtWithoutErrors) {
  gb::Art art;
  std::vector<gb::LoadError> errors;
  EXPECT_TRUE(art.LoadDir(std::string(GB_CONTENT_DIR) + "/art", errors));
  for (const auto& e : errors)
    ADD_FAILURE() << e.ToString();
  for (const char* name :
       {"base/hero", "base/platform", "base/crystal", "base/button_round", "base/panel"}) {
    const gb::SpriteArt* s = art.Find(name);
    ASSERT_NE(s, nullptr) << name;
    const gb::Rgba8 middle = s->image.at(s->image.width / 2, s->image.height / 2);
    EXPECT_EQ(middle.a, 255) << name << " is opaque in the middle";
  }
}

TEST(Art, NamesSpritesByFileAndReadsPaletteColours) {
  gb::Art art;
  std::vector<gb::LoadError> errors;
  ASSERT_TRUE(art.LoadDir(kFixture, errors));
  const gb::SpriteArt* arrow = art.Find("test/arrow");
  ASSERT_NE(arrow, nullptr);
  // 20 × 10 pixels for 2 m × 1 m means 10 pixels a metre. The pivot is a fraction of the size: (0,
  // 0.5) is the middle of the left edge. Column 5 lies in the arrow's first metre and column 15 in
  // its second.
  EXPECT_EQ(arrow->size, (gb::Vec2{2, 1}));
  EXPECT_EQ(arrow->pivot, (gb::Vec2{0, 0.5f}));
  ASSERT_EQ(arrow->image.width, 20);
  ASSERT_EQ(arrow->image.height, 10);
  EXPECT_EQ(arrow->image.at(5, 5), (gb::Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(arrow->image.at(15, 5), (gb::Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(art.IndexOf("arrow"), -1) << "names carry the file";
}

TEST(Art, BrokenFilesNameTheFileTheSpriteAndTheFault) {
  struct Case {
    const char* what;
    const char* sprites;
    // Empty when the fault belongs to the whole file. A sprite with no usable name is told by its
    // place in the list, as in things/#0.
    const char* path;     // the sprite named in the error
    const char* message;  // part of the error text
  };
  const Case cases[] = {
      {"no version", R"({"sprites": []})", "", "version"},
      {"not JSON", R"({"version": 1, "sprites": [)", "", "not valid JSON"},
      {"no sprites list", R"({"version": 1})", "", "sprites"},
      {"unknown colour",
       R"({"version": 1, "sprites": [{"name": "a", "size": [1, 1],
           "shapes": [{"type": "circle", "radius": 0.5, "fill": "mauve"}]}]})",
       "things/a", "shape 0: no colour 'mauve' in the palette"},
      {"unknown shape",
       R"({"version": 1, "sprites": [{"name": "b", "size": [1, 1],
           "shapes": [{"type": "rect", "size": [1, 1], "fill": "red"}, {"type": "star"}]}]})",
       "things/b", "shape 1: unknown shape type 'star'"},
      {"misspelt key",
       R"({"version": 1, "sprites": [{"name": "c", "size": [1, 1],
           "shapes": [{"type": "circle", "raduis": 0.5, "fill": "red"}]}]})",
       "things/c", "unknown key 'raduis'"},
      {"no size",
       R"({"version": 1, "sprites": [{"name": "d", "shapes": [{"type": "circle", "radius": 1, "fill": "red"}]}]})",
       "things/d", "missing 'size'"},
      {"nothing drawn",
       R"({"version": 1, "sprites": [{"name": "e", "size": [1, 1], "shapes": [{"type": "circle", "radius": 1}]}]})",
       "things/e", "neither 'fill' nor 'outline'"},
      {"a line with one point",
       R"({"version": 1, "sprites": [{"name": "f", "size": [1, 1],
           "shapes": [{"type": "line", "points": [[0, 0]], "width": 0.1, "fill": "red"}]}]})",
       "things/f", "at least 2"},
      {"missing image", R"({"version": 1, "sprites": [{"name": "g", "image": "nowhere.bmp"}]})",
       "things/g", "nowhere.bmp"},
      {"twice the same name",
       R"({"version": 1, "sprites": [{"name": "h", "size": [1, 1], "shapes": [{"type": "circle", "radius": 1, "fill": "red"}]},
                                    {"name": "h", "size": [1, 1], "shapes": [{"type": "circle", "radius": 1, "fill": "red"}]}]})",
       "things/h", "a second sprite"},
      {"wrong type of value", R"({"version": 1, "sprites": [{"name": 7, "size": [1, 1]}]})",
       "things/#0", "needs a \"name\""},
      {"a number beyond float range",
       R"({"version": 1, "sprites": [{"name": "i", "size": [1, 1],
           "shapes": [{"type": "circle", "radius": 1e300, "fill": "red"}]}]})",
       "things/i", "shape 0: 'radius': expected a number from -1000000 to 1000000"},
      {"a point beyond sane sizes",
       R"({"version": 1, "sprites": [{"name": "j", "size": [1, 1],
           "shapes": [{"type": "polygon", "points": [[0, 0], [1e30, 0], [0, 1]], "fill": "red"}]}]})",
       "things/j", "shape 0: point 1: expected a number from"},
      {"a size beyond float range", R"({"version": 1, "sprites": [{"name": "k", "size": [1, 1e39],
           "shapes": [{"type": "circle", "radius": 1, "fill": "red"}]}]})",
       "things/k", "'size': expected a number from"},
      {"a shape kind that is not a text",
       R"({"version": 1, "sprites": [{"name": "l", "size": [1, 1],
           "shapes": [{"type": 5, "radius": 1, "fill": "red"}]}]})",
       "things/l", "shape 0: 'type' must be the shape's kind"},
      {"an image name that is not a text",
       R"({"version": 1, "sprites": [{"name": "m", "image": 5}]})", "things/m",
       "'image' must be a text, got a whole number"},
      {"no pixels a metre",
       R"({"version": 1, "sprites": [{"name": "n", "size": [1, 1], "pixelsPerMetre": 0,
           "shapes": [{"type": "circle", "radius": 1, "fill": "red"}]}]})",
       "things/n", "'pixelsPerMetre' must be above 0 and at most 1024"},
      {"a file's pixels a metre beyond float range",
       R"({"version": 1, "pixelsPerMetre": 1e300, "sprites": []})", "",
       "'pixelsPerMetre': expected a number from"},
  };
  for (const Case& c : cases) {
    // All cases share one folder name, so each replaces the files of the one before.
    const std::string dir = ArtFolder("broken", c.sprites);
    gb::Art art;
    std::vector<gb::LoadError> errors;
    EXPECT_FALSE(art.LoadDir(dir, errors)) << c.what;
    // A fatal check, because errors[0] is read right after it. It also means a case may hold only
    // one reported fault.
    ASSERT_EQ(errors.size(), 1u) << c.what;
    EXPECT_EQ(errors[0].file, dir + "/things.json") << c.what;
    EXPECT_EQ(errors[0].path, c.path) << c.what;
    EXPECT_NE(errors[0].message.find(c.message), std::string::npos)
        << c.what << ": " << errors[0].message;
  }
}

TEST(Art, ABrokenSpriteLeavesTheOthersLoaded) {
  // The bad sprite comes first, so a loader that stopped at its negative radius would never reach
  // the good one.
  const std::string dir = ArtFolder("partial", R"({"version": 1, "sprites": [
      {"name": "bad", "size": [1, 1], "shapes": [{"type": "circle", "radius": -1, "fill": "red"}]},
      {"name": "good", "size": [1, 1], "shapes": [{"type": "circle", "radius": 0.5, "fill": "red"}]}]})");
  gb::Art art;
  std::vector<gb::LoadError> errors;
  art.LoadDir(dir, errors);
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(art.Find("things/bad"), nullptr);
  EXPECT_NE(art.Find("things/good"), nullptr);
}

TEST(Art, ArtPreparedAheadIsTheArtTakenWithItsErrors) {
  std::vector<gb::LoadError> direct;
  gb::Art now;
  const bool ok = now.LoadDir(kFixture, direct);
  gb::PrepareArt(kFixture);
  gb::PrepareArt(kFixture);  // once is enough: a second call changes nothing
  gb::Art taken;
  std::vector<gb::LoadError> errors;
  // The result is compared with the direct load's, not with true, so whatever that load reported
  // has to be passed on by the prepared art.
  EXPECT_EQ(gb::TakeArt(kFixture, taken, errors), ok);
  EXPECT_EQ(errors.size(), direct.size());
  ASSERT_EQ(taken.count(), now.count());
  for (int i = 0; i < now.count(); ++i) {
    EXPECT_EQ(taken.at(i).name, now.at(i).name);
    EXPECT_TRUE(taken.at(i).image.pixels == now.at(i).image.pixels) << now.at(i).name;
  }
  gb::Art again;
  EXPECT_EQ(gb::TakeArt(kFixture, again, errors), ok) << "taken once; later it is read anew";
  EXPECT_EQ(again.count(), now.count());

  // Both takes above were given this same list, so it is emptied before exactly one error is
  // expected from the folder that does not exist.
  errors.clear();
  gb::PrepareArt("/no/such/art");
  EXPECT_FALSE(gb::TakeArt("/no/such/art", again, errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].message, "no art folder");
}

// Art for a run that draws few frames or none: nothing is rasterised at load, a sprite's size
// is known without drawing it, and its image, drawn on first use, is the one a load draws.
TEST(Art, ArtDrawnOnDemandDrawsASpriteOnlyWhenItsImageIsUsed) {
  gb::Art now;
  std::vector<gb::LoadError> errors;
  ASSERT_TRUE(now.LoadDir(kFixture, errors));
  EXPECT_EQ(now.undrawn(), 0);
  gb::Art later;
  ASSERT_TRUE(gb::TakeArt(kFixture, later, errors, /*onDemand=*/true));
  ASSERT_EQ(later.count(), now.count());
  const int shaped = later.undrawn();
  EXPECT_GT(shaped, 0);
  gb::Vec2 size, pivot;
  ASSERT_TRUE(later.Measure("test/arrow", size, pivot));
  EXPECT_EQ(size, (gb::Vec2{2, 1}));
  EXPECT_EQ(later.undrawn(), shaped) << "measuring draws nothing";
  // Find hands out the sprite with its image, so it has to draw it first and the count falls by
  // one. The loop over at() below does the same for the rest and brings the count to zero.
  const gb::SpriteArt* arrow = later.Find("test/arrow");
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(later.undrawn(), shaped - 1);
  EXPECT_TRUE(arrow->image.pixels == now.Find("test/arrow")->image.pixels);
  for (int i = 0; i < now.count(); ++i)
    EXPECT_TRUE(later.at(i).image.pixels == now.at(i).image.pixels) << now.at(i).name;
  EXPECT_EQ(later.undrawn(), 0);
}

TEST(Art, WarnsOnceAboutAnUnknownSprite) {
  gb::Art art;
  gb::LogCapture log;
  // The art is empty, so the name is unknown both times. The capture has to exist before the first
  // call, or its warning would go uncounted.
  EXPECT_EQ(art.Lookup("hero/none"), -1);
  EXPECT_EQ(art.Lookup("hero/none"), -1);
  EXPECT_EQ(log.Count("No sprite 'hero/none' in content/art"), 1);
}

// Shapes at 10 pixels a metre in a 2 m × 2 m sprite whose pivot is its middle.
gb::Image Draw(const gb::Shape& shape) {
  // The image is 20 × 20 pixels. World y points up and image rows run down, so the centre of pixel
  // (x, y) lies at ((x + 0.5) / 10 - 1, 1 - (y + 0.5) / 10): pixel (15, 5) is at (0.55, 0.45). The
  // probes in the raster tests can be worked out this way.
  return gb::Rasterise({shape}, {2, 2}, {0.5f, 0.5f}, 10);
}

TEST(Raster, EdgesAreAntiAliasedAndShapesSitOnThePivot) {
  gb::Shape circle;
  circle.kind = gb::ShapeKind::Circle;
  circle.half = {0.5f, 0};
  circle.fill.from = {1, 0, 0, 1};
  const gb::Image img = Draw(circle);
  EXPECT_EQ(img.at(10, 10).a, 255) << "middle";
  EXPECT_EQ(img.at(0, 0).a, 0) << "corner";
  // The edge at 0.5 m from the middle crosses the pixel column 14/15 boundary, at 45° partly.
  const int edge = img.at(13, 6).a;  // about 0.54 m from the middle
  EXPECT_GT(edge, 0);
  EXPECT_LT(edge, 255);

  circle.at = {0.5f, 0.5f};  // up and right: the top-right quarter of the image
  const gb::Image moved = Draw(circle);
  EXPECT_EQ(moved.at(15, 5).a, 255);
  EXPECT_EQ(moved.at(5, 15).a, 0);
}

TEST(Raster, OutlinesStayInsideAndGradientsRunAlongTheirAngle) {
  gb::Shape box;
  // Half extents of 1 m fill the image to its border, so column 0 is the box's own edge. The 0.2 m
  // outline is 2 pixels: columns 0 and 1 are red and column 2 shows the fill. Straddling the edge,
  // it would colour column 0 alone.
  box.half = {1, 1};
  box.fill.from = {0, 0, 1, 1};
  box.outlineWidth = 0.2f;  // two pixels
  box.outline = {1, 0, 0, 1};
  const gb::Image outlined = Draw(box);
  EXPECT_EQ(outlined.at(0, 10), (gb::Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(outlined.at(1, 10), (gb::Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(outlined.at(2, 10), (gb::Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(outlined.at(10, 10), (gb::Rgba8{0, 0, 255, 255}));

  // The outline has to go first, or its red would cover the border rows the gradient checks read.
  // The limits 20 and 235 allow for pixel centres lying 0.05 m inside the box, where the colour is
  // not quite at its end.
  box.outlineWidth = 0;
  box.fill = {.from = {0, 0, 0, 1}, .to = {1, 1, 1, 1}, .gradient = true, .angle = 90};
  const gb::Image up = Draw(box);
  EXPECT_LT(up.at(10, 19).r, 20) << "from at the bottom";
  EXPECT_GT(up.at(10, 0).r, 235) << "to at the top";
  EXPECT_EQ(up.at(0, 10), up.at(19, 10)) << "no change across";
  box.fill.angle = 0;
  const gb::Image right = Draw(box);
  EXPECT_LT(right.at(0, 10).r, right.at(19, 10).r);
}

TEST(Raster, PolygonsAndLinesCoverTheirInsideOnly) {
  gb::Shape tri;
  tri.kind = gb::ShapeKind::Polygon;
  // The long side runs along x + y = 0. Pixel (3, 16) is at (-0.65, -0.65), inside, and pixel (16,
  // 3) at (0.65, 0.65), outside.
  tri.points = {{-1, -1}, {1, -1}, {-1, 1}};  // the lower-left half
  tri.fill.from = {1, 1, 1, 1};
  const gb::Image t = Draw(tri);
  EXPECT_EQ(t.at(3, 16).a, 255);
  EXPECT_EQ(t.at(16, 3).a, 0);
  std::reverse(tri.points.begin(), tri.points.end());
  const gb::Image reversed = Draw(tri);
  for (size_t i = 0; i < t.pixels.size(); ++i)
    ASSERT_NEAR(reversed.pixels[i].a, t.pixels[i].a, 1) << "either winding, pixel " << i;

  gb::Shape line;
  line.kind = gb::ShapeKind::Line;
  line.points = {{-1, 0}, {1, 0}};
  line.width = 0.4f;
  line.fill.from = {1, 1, 1, 1};
  const gb::Image l = Draw(line);
  EXPECT_EQ(l.at(10, 9).a, 255);
  EXPECT_EQ(l.at(10, 10).a, 255);
  EXPECT_EQ(l.at(10, 5).a, 0);
}

}  // namespace

namespace {

// The coverage every pixel would get from its own distance, as a plain loop over the image:
// what the rasteriser's tiles must reproduce exactly.
std::vector<uint8_t> PixelByPixelAlpha(const gb::Shape& s, gb::Vec2 size, float ppm) {
  const int w = static_cast<int>(std::lround(size.x * ppm)),
            h = static_cast<int>(std::lround(size.y * ppm));
  std::vector<uint8_t> alpha;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float pixel = 1.0f / ppm;
      // The pixel's centre in metres from the middle of the image, y up: with 6 m × 4 m at 40
      // pixels a metre, pixel (0, 0) is at (-2.9875, 1.9875). The image compared with this must
      // therefore have its pivot at (0.5, 0.5).
      const gb::Vec2 p{(x + 0.5f) * pixel - size.x / 2, size.y - (y + 0.5f) * pixel - size.y / 2};
      // The distance is negative inside and is turned into pixels here. An edge through the centre
      // gives 0.5, half a pixel inside gives 1 and half a pixel outside gives 0. At 40 pixels a
      // metre, 0.00625 m outside is 0.25 pixel, so cover is 0.25 and alpha 64.
      const float cover = std::clamp(0.5f - gb::ShapeDistance(s, p) * ppm, 0.0f, 1.0f);
      alpha.push_back(static_cast<uint8_t>(std::lround(cover * 255)));
    }
  return alpha;
}

}  // namespace

TEST(Raster, LargeShapesCoverExactlyThePixelsTheirDistanceGives) {
  auto shape = [](gb::ShapeKind kind, gb::Vec2 at, gb::Vec2 half, float angle = 0) {
    gb::Shape s;
    s.kind = kind;
    s.at = at;
    s.half = half;
    s.angle = angle;
    // With an opaque fill and one shape an image, the alpha is the coverage alone and can be
    // compared directly.
    s.fill.from = {1, 1, 1, 1};
    return s;
  };
  // The shapes are mostly slanted, thin or concave and cross much of the image without filling it:
  // this ellipse is under 10 pixels thick and the zigzag 2.8. Partly covered blocks are where a
  // shortcut could differ from the plain loop.
  gb::Shape thin = shape(gb::ShapeKind::Ellipse, {0.3f, -0.2f}, {2.9f, 0.12f}, 17);
  gb::Shape tall = shape(gb::ShapeKind::Ellipse, {}, {0.2f, 1.9f}, -60);
  gb::Shape box = shape(gb::ShapeKind::Rect, {-0.4f, 0.1f}, {2.2f, 1.1f}, 33);
  box.corner = 0.3f;
  gb::Shape star = shape(gb::ShapeKind::Polygon, {}, {});
  star.points = {{0, 1.9f},  {0.4f, 0.3f},   {2.8f, 0.2f},   {0.5f, -0.4f}, {1.5f, -1.9f},
                 {0, -0.8f}, {-1.5f, -1.9f}, {-0.5f, -0.4f}, {-2.8f, 0.2f}, {-0.4f, 0.3f}};
  gb::Shape zigzag = shape(gb::ShapeKind::Line, {}, {});
  zigzag.points = {{-2.8f, -1.5f}, {-1, 1.5f}, {0.5f, -1.5f}, {2.8f, 1.7f}};
  zigzag.width = 0.07f;
  gb::Shape disc = shape(gb::ShapeKind::Circle, {0.2f, 0}, {1.95f, 0});
  const gb::Vec2 size{6, 4};
  for (const gb::Shape& s : {thin, tall, box, star, zigzag, disc}) {
    const gb::Image img = gb::Rasterise({s}, size, {0.5f, 0.5f}, 40);
    const std::vector<uint8_t> expected = PixelByPixelAlpha(s, size, 40);
    ASSERT_EQ(img.pixels.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
      ASSERT_EQ(img.pixels[i].a, expected[i]) << "shape kind " << int(s.kind) << ", pixel " << i;
  }
}
