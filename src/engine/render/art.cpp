/*
 * Reads sprite files into a table of sprites and turns their shapes into images, all at load or as
 * late as an image is needed. SpriteReader checks a file's shapes, which wait in m_pending until
 * DrawPending either rasterises them on several threads or moves them to m_undrawn. From then on a
 * sprite made of shapes moves between m_undrawn (no image) and m_shapes (image present) as it is
 * drawn and given back. Lookups are const but add stretched widths and draw images through mutable
 * members, and an Art has no lock of its own, so it belongs to one thread at a time. The palette
 * has to be loaded before the files whose colours name it.
 */
#include "engine/render/art.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <future>
#include <initializer_list>
#include <mutex>
#include <thread>

#include "engine/core/workers.h"
#include "engine/field_codec.h"
#include "engine/log.h"
#include "engine/render/palette_colour.h"
#include "engine/render/raster.h"
#include "engine/render/sprite_names.h"
#include "engine/render/stretch.h"

namespace gb {
namespace {

namespace fs = std::filesystem;

constexpr float kDefaultPixelsPerMetre = 128;
constexpr float kMaxPixelsPerMetre = 1024;
// Longest side in pixels of a sprite drawn from shapes. At the default 128 pixels per metre that
// is 32 metres.
constexpr int kMaxTextureSide = 4096;

// A text member, or "" when it is missing or not a text (value() would throw).
std::string Text(const Json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A text member that must be a text where it is given; `err` names it otherwise.
bool TextField(const Json& j, const char* key, std::string& out, std::string& err) {
  // A missing key is no error and leaves `out` as it was.
  auto it = j.find(key);
  if (it == j.end())
    return true;
  // The comma operator sets `err` first and then returns false; the reader below uses the same
  // form for its failures.
  if (!it->is_string())
    return err = std::string("'") + key + "' must be a text, got " + JsonKindName(*it), false;
  out = it->get<std::string>();
  return true;
}

// Reads the parts of one sprite; every failure sets `err` and returns false.
class SpriteReader {
 public:
  explicit SpriteReader(const Palette& palette) : m_palette(palette) {}

  // An optional key that is missing leaves `out` untouched, so callers put the default there
  // before the call: a sprite without 'pixelsPerMetre' keeps its file's value.
  bool Number(const Json& j, const char* key, float& out, std::string& err, bool required) {
    auto it = j.find(key);
    if (it == j.end()) {
      if (required)
        err = std::string("missing '") + key + "'";
      return !required;
    }
    if (!it->is_number())
      return err = std::string("'") + key + "' must be a number", false;
    double v = 0;
    if (!ReadContentNumber(*it, v, err))
      return err = std::string("'") + key + "': " + err, false;
    out = static_cast<float>(v);
    return true;
  }

  // `what` opens the message, so the same check can name a key ("'at'") or a place in a list
  // ("point 3").
  bool Point(const Json& j, Vec2& out, std::string& err, const std::string& what) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
      return err = what + " must be [x, y] in metres", false;
    double x = 0, y = 0;
    if (!ReadContentNumber(j[0], x, err) || !ReadContentNumber(j[1], y, err))
      return err = what + ": " + err, false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
  }

  bool Vec(const Json& j, const char* key, Vec2& out, std::string& err, bool required) {
    auto it = j.find(key);
    if (it == j.end()) {
      if (required)
        err = std::string("missing '") + key + "'";
      return !required;
    }
    return Point(*it, out, err, std::string("'") + key + "'");
  }

  bool Colour(const Json& j, Color& out, std::string& err) {
    return ReadPaletteColour(j, m_palette, out, err);
  }

  // A fill that is not an object is one colour, copied to both ends; the object form is what turns
  // `gradient` on. The angle may be left out and then keeps its default.
  bool Fill(const Json& j, Paint& out, std::string& err) {
    if (!j.is_object())
      return Colour(j, out.from, err) && (out.to = out.from, true);
    if (!OnlyKeys(j, {"from", "to", "angle"}, err))
      return err = "fill: " + err, false;
    // Both ends are checked before they are read, because [] on a const Json needs the key to be
    // there.
    if (!j.contains("from") || !j.contains("to"))
      return err = "a gradient fill needs 'from' and 'to'", false;
    out.gradient = true;
    return Colour(j["from"], out.from, err) && Colour(j["to"], out.to, err) &&
           Number(j, "angle", out.angle, err, false);
  }

  // Refuses a misspelt key. Without this an optional one, such as "conrer" for "corner", would be
  // skipped in silence and the default drawn.
  bool OnlyKeys(const Json& j, std::initializer_list<const char*> keys, std::string& err) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; }))
        return err = "unknown key '" + it.key() + "'", false;
    }
    return true;
  }

  // Appends to `out`, which callers pass empty. On a failure the points read so far stay in it,
  // and the whole sprite is dropped further up.
  bool Points(const Json& j, size_t least, std::vector<Vec2>& out, std::string& err) {
    auto it = j.find("points");
    if (it == j.end() || !it->is_array() || it->size() < least)
      return err = "'points' must list at least " + std::to_string(least) + " [x, y] points", false;
    for (size_t i = 0; i < it->size(); ++i) {
      Vec2 p;
      if (!Point((*it)[i], p, err, "point " + std::to_string(i)))
        return false;
      out.push_back(p);
    }
    return true;
  }

  // Each kind has its own list of keys, checked before the values, so a misspelt required key is
  // reported as unknown rather than as missing. The && chains stop at the first failure, which
  // leaves `err` about that one. Fill and outline are shared by the kinds and read at the end.
  bool ReadShape(const Json& j, Shape& s, std::string& err) {
    if (!j.is_object())
      return err = "a shape must be an object", false;
    if (!j.contains("type") || !j["type"].is_string())
      return err = "'type' must be the shape's kind (rect, circle, ellipse, polygon or line)",
             false;
    const std::string type = j["type"].get<std::string>();
    bool ok = true;
    if (type == "rect") {
      s.kind = ShapeKind::Rect;
      Vec2 size;
      ok = OnlyKeys(j, {"type", "at", "size", "corner", "angle", "fill", "outline"}, err) &&
           Vec(j, "at", s.at, err, false) && Vec(j, "size", size, err, true) &&
           Number(j, "corner", s.corner, err, false) && Number(j, "angle", s.angle, err, false);
      // Shapes keep half extents: a size of [3, 1] becomes (1.5, 0.5).
      s.half = size * 0.5f;
      if (ok && (size.x <= 0 || size.y <= 0))
        return err = "'size' must be positive", false;
    } else if (type == "circle") {
      s.kind = ShapeKind::Circle;
      // The radius goes into half.x alone; half.y is not set for a circle.
      ok = OnlyKeys(j, {"type", "at", "radius", "fill", "outline"}, err) &&
           Vec(j, "at", s.at, err, false) && Number(j, "radius", s.half.x, err, true);
      if (ok && s.half.x <= 0)
        return err = "'radius' must be positive", false;
    } else if (type == "ellipse") {
      s.kind = ShapeKind::Ellipse;
      ok = OnlyKeys(j, {"type", "at", "radii", "angle", "fill", "outline"}, err) &&
           Vec(j, "at", s.at, err, false) && Vec(j, "radii", s.half, err, true) &&
           Number(j, "angle", s.angle, err, false);
      if (ok && (s.half.x <= 0 || s.half.y <= 0))
        return err = "'radii' must be positive", false;
    } else if (type == "polygon") {
      s.kind = ShapeKind::Polygon;
      ok = OnlyKeys(j, {"type", "points", "fill", "outline"}, err) && Points(j, 3, s.points, err);
    } else if (type == "line") {
      s.kind = ShapeKind::Line;
      // "outline" is not among a line's keys, so a line without "fill" is refused by the last
      // check of this method.
      ok = OnlyKeys(j, {"type", "points", "width", "fill"}, err) && Points(j, 2, s.points, err) &&
           Number(j, "width", s.width, err, true);
      if (ok && s.width <= 0)
        return err = "'width' must be positive", false;
    } else {
      return err = "unknown shape type '" + type + "' (rect, circle, ellipse, polygon or line)",
             false;
    }
    if (!ok)
      return false;
    s.filled = j.contains("fill");
    if (s.filled && !Fill(j["fill"], s.fill, err))
      return false;
    if (auto it = j.find("outline"); it != j.end()) {
      if (!it->is_object() || !it->contains("color"))
        return err = "'outline' must be {\"color\": ..., \"width\": metres}", false;
      if (!OnlyKeys(*it, {"color", "width"}, err) || !Colour((*it)["color"], s.outline, err) ||
          !Number(*it, "width", s.outlineWidth, err, true))
        return false;
      // A width above 0 also serves as the sign that there is an outline, which the check below
      // relies on.
      if (s.outlineWidth <= 0)
        return err = "the outline 'width' must be positive", false;
    }
    if (!s.filled && s.outlineWidth <= 0)
      return err = "the shape has neither 'fill' nor 'outline'", false;
    return true;
  }

 private:
  const Palette& m_palette;
};

// Reads the shapes of a sprite.
bool ReadShapes(SpriteReader& reader, const Json& shapes, std::vector<Shape>& parsed,
                std::string& err) {
  parsed.resize(shapes.size());
  // Messages gain their place on the way up: a bad second point in the third shape reads "shape 2:
  // point 1 must be [x, y] in metres". Counting is from 0.
  for (size_t k = 0; k < parsed.size(); ++k)
    if (!reader.ReadShape(shapes[k], parsed[k], err))
      return err = "shape " + std::to_string(k) + ": " + err, false;
  return true;
}

std::string PixelsPerMetreError() {
  // The cast to int makes the text say 1024 and not 1024.000000.
  return "'pixelsPerMetre' must be above 0 and at most " +
         std::to_string(static_cast<int>(kMaxPixelsPerMetre));
}

bool LoadBmp(const std::string& path, Image& out, std::string& err) {
  SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
  if (!loaded)
    return err = "cannot read the image " + path + ": " + SDL_GetError(), false;
  // RGBA32 puts the bytes in the order R, G, B, A in memory on any machine, whatever format the
  // file had, so the rows can be copied as bytes.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba)
    return err = "cannot convert the image " + path + ": " + SDL_GetError(), false;
  out = Image(rgba->w, rgba->h);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    // Copied row by row, because a surface's pitch may be larger than the 4 * w bytes of its
    // pixels.
    std::copy_n(row, 4 * rgba->w, reinterpret_cast<uint8_t*>(&out.at(0, y)));
  }
  SDL_FreeSurface(rgba);
  return true;
}

}  // namespace

// Adds to the colours already there, and a name given again takes the new colour. One bad colour
// gets an error and the others still load.
bool Art::LoadPalette(const std::string& path, std::vector<LoadError>& errors) {
  // `errors` may already hold entries from other files, so success means that none were added
  // here, not that the list is empty.
  const size_t before = errors.size();
  std::optional<Json> j = Content(fs::path(path).parent_path().string()).ReadFile(path, errors);
  if (!j)
    return false;
  auto colors = j->find("colors");
  if (colors == j->end() || !colors->is_object()) {
    errors.push_back({path, "", "expected \"colors\": {name: \"#rrggbb\", ...}"});
    return false;
  }
  for (auto it = colors->begin(); it != colors->end(); ++it) {
    Color c;
    std::string err;
    LoadContext ctx;
    if (FieldCodec<Color>::Read(it.value(), c, ctx, err))
      m_palette[it.key()] = c;
    else
      errors.push_back({path, it.key(), err});
  }
  return errors.size() == before;
}

// A fault in the file's head stops the whole file; a fault in one sprite adds an error and goes on
// with the next. Images are not drawn here but queued in m_pending.
bool Art::LoadFile(const std::string& path, const std::string& prefix,
                   std::vector<LoadError>& errors) {
  const size_t before = errors.size();
  std::optional<Json> j = Content(fs::path(path).parent_path().string()).ReadFile(path, errors);
  if (!j)
    return false;
  SpriteReader reader(m_palette);
  float ppm = kDefaultPixelsPerMetre;
  std::string err;
  if (!reader.Number(*j, "pixelsPerMetre", ppm, err, false) || ppm <= 0 ||
      ppm > kMaxPixelsPerMetre) {
    // Number fills `err` when the value cannot be read; an empty `err` means it was read but is
    // out of range.
    errors.push_back({path, "", err.empty() ? PixelsPerMetreError() : err});
    return false;
  }
  auto sprites = j->find("sprites");
  if (sprites == j->end() || !sprites->is_array()) {
    errors.push_back({path, "", "expected \"sprites\": [...]"});
    return false;
  }
  for (size_t i = 0; i < sprites->size(); ++i) {
    const Json& sj = (*sprites)[i];
    const std::string local = sj.is_object() ? Text(sj, "name") : "";
    // The number stands in for a missing name in the error message: the fourth sprite of "hero" is
    // reported as "hero/#3" and then skipped.
    const std::string name = prefix + "/" + (local.empty() ? "#" + std::to_string(i) : local);
    auto fail = [&](const std::string& what) { errors.push_back({path, name, what}); };
    if (local.empty()) {
      fail("a sprite needs a \"name\"");
      continue;
    }
    SpriteArt sprite;
    sprite.name = name;
    std::vector<Shape> parsed;
    err.clear();
    float spritePpm = ppm;
    if (!reader.OnlyKeys(
            sj, {"name", "size", "pivot", "pixelsPerMetre", "shapes", "image", "stretch"}, err) ||
        !reader.Vec(sj, "pivot", sprite.pivot, err, false) ||
        !reader.Number(sj, "pixelsPerMetre", spritePpm, err, false)) {
      fail(err);
      continue;
    }
    if (spritePpm <= 0 || spritePpm > kMaxPixelsPerMetre) {
      fail(PixelsPerMetreError());
      continue;
    }
    std::string image;
    if (!TextField(sj, "image", image, err)) {
      fail(err);
      continue;
    }
    if (sj.contains("image")) {
      // The image's path is taken from the folder of the sprite file, not from the working folder.
      const std::string file = (fs::path(path).parent_path() / image).string();
      if (!LoadBmp(file, sprite.image, err)) {
        fail(err);
        continue;
      }
      // The default size follows from the pixels: 256 x 128 at 128 pixels per metre gives 2 x 1
      // metres. A given "size" replaces it, and the image keeps its pixels.
      sprite.size = {sprite.image.width / spritePpm, sprite.image.height / spritePpm};
      if (!reader.Vec(sj, "size", sprite.size, err, false)) {
        fail(err);
        continue;
      }
    } else {
      if (!reader.Vec(sj, "size", sprite.size, err, true)) {
        fail(err);
        continue;
      }
      // The longer side decides: 32 metres at 128 pixels per metre is exactly 4096 and passes, 33
      // metres is 4224 and fails.
      if (sprite.size.x <= 0 || sprite.size.y <= 0 ||
          std::max(sprite.size.x, sprite.size.y) * spritePpm > kMaxTextureSide) {
        fail("'size' must be positive and at most " + std::to_string(kMaxTextureSide) +
             " pixels a side");
        continue;
      }
      auto shapes = sj.find("shapes");
      if (shapes == sj.end() || !shapes->is_array() || shapes->empty()) {
        fail("expected \"shapes\": [...] or \"image\": \"file.bmp\"");
        continue;
      }
      // A copy to work on: stretching writes its result here while the shapes as read stay intact
      // for m_stretch.
      Json plain = *shapes;
      if (sj.contains("stretch")) {
        if (sj["stretch"] != "x") {
          fail("'stretch' must be \"x\" (the sprite stretches to any width)");
          continue;
        }
        const double w = sj["size"][0].get<double>();
        // Stretching from the sprite's own width to the same width puts the shapes through the
        // stretch code at load, so a sprite it refuses is reported now and not when some width is
        // first asked for.
        if (!StretchShapes(*shapes, w, w, sprite.pivot.x, plain, err)) {
          fail(err);
          continue;
        }
      }
      if (!ReadShapes(reader, plain, parsed, err)) {
        fail(err);
        continue;
      }
      // The shapes as read are kept, since each later width is made from them. A name already
      // taken is passed over, or the second sprite's shapes would become the source of the first
      // one's widths.
      if (sj.contains("stretch") && !m_index.contains(name))
        m_stretch[name] = {*shapes, sprite.size, sprite.pivot, spritePpm};
    }
    // The first sprite of a name wins. Add would replace it, so the duplicate must be caught
    // before that call.
    if (m_index.contains(name)) {
      fail("a second sprite of this name");
      continue;
    }
    Add(std::move(sprite));
    if (!parsed.empty())  // drawn with the others, below or at the end of the folder
      m_pending.push_back({std::move(parsed), name, spritePpm});
  }
  // Within LoadDir the drawing waits for the last file, so the threads share one long list instead
  // of starting anew for each file.
  if (!m_batch)
    DrawPending();
  return errors.size() == before;
}

void Art::DrawPending() {
  if (m_pending.empty())
    return;
  if (m_onDemand) {
    // std::move is only a cast, so the index is found by d.name before the assignment empties `d`.
    for (Drawing& d : m_pending)
      m_undrawn[m_index.at(d.name)] = std::move(d);
    m_pending.clear();
    return;
  }
  // Sprites are independent: a few threads share them, each taking the next not yet drawn.
  std::vector<SpriteArt*> targets;
  // Pointers into the deque hold during the drawing, as no sprite is added until it ends.
  // `targets` and `drawings` run in step: the same position is the same sprite.
  for (const Drawing& d : m_pending)
    targets.push_back(&m_sprites[static_cast<size_t>(m_index.at(d.name))]);
  std::vector<const Drawing*> drawings;
  for (const Drawing& d : m_pending)
    drawings.push_back(&d);
  DrawOnThreads(targets, drawings);
  // The shapes are kept after drawing so that Uploaded can drop the image and have it drawn again
  // later.
  for (Drawing& d : m_pending)
    m_shapes[m_index.at(d.name)] = std::move(d);
  m_pending.clear();
}

void Art::DrawOnThreads(const std::vector<SpriteArt*>& targets,
                        const std::vector<const Drawing*>& drawings) {
  // Sprites are independent: a few threads share them, each taking the next not yet drawn.
  std::atomic<size_t> next{0};
  auto work = [&] {
    // The atomic next++ gives each position to exactly one thread, so no two write the same image
    // and slow sprites do not hold up a fixed share.
    for (size_t i = next++; i < targets.size(); i = next++)
      targets[i]->image =
          Rasterise(drawings[i]->shapes, targets[i]->size, targets[i]->pivot, drawings[i]->ppm);
  };
  // One helper is asked for per 8 sprites, at most 3 beside this thread: 20 sprites on 8 cores ask
  // for min(2, 3) = 2. hardware_concurrency may return 0, and the clamp to 1 keeps the subtraction
  // from wrapping round.
  const size_t helpers = workers::Helpers(static_cast<unsigned>(std::min<size_t>(
      targets.size() / 8, std::clamp(std::thread::hardware_concurrency(), 1u, 4u) - 1)));
  std::vector<std::future<void>> threads;
  for (size_t t = 0; t < helpers; ++t)
    threads.push_back(workers::Async(work));
  // The calling thread draws too, so the work gets done even with no helpers.
  work();
  // `work` refers to locals of this call, so the helpers must be done before it returns.
  for (std::future<void>& t : threads)
    t.wait();
}

void Art::DrawNow(const std::vector<int>& indices) const {
  Finish();
  std::vector<SpriteArt*> targets;
  std::vector<const Drawing*> drawings;
  std::vector<int> drawn;
  // Indices that are not in m_undrawn are passed over. The map is left alone until the drawing
  // ends, because `drawings` points into its entries.
  for (int i : indices)
    if (auto it = m_undrawn.find(i); it != m_undrawn.end()) {
      targets.push_back(&m_sprites[static_cast<size_t>(i)]);
      drawings.push_back(&it->second);
      drawn.push_back(i);
    }
  if (targets.empty())
    return;
  DrawOnThreads(targets, drawings);
  for (int i : drawn) {
    auto it = m_undrawn.find(i);
    m_shapes[i] = std::move(it->second);
    m_undrawn.erase(it);
  }
}

// Tries the cheapest source first: the image, then the size it will have. At 128 pixels per metre
// 0.5 metres gives 64 pixels, and 0.001 rounds to 0 and is raised to 1.
Vec2 Art::pixelSize(int index) const {
  const SpriteArt& sprite = m_sprites[static_cast<size_t>(index)];
  if (!sprite.image.empty())
    return {static_cast<float>(sprite.image.width), static_cast<float>(sprite.image.height)};
  if (auto it = m_undrawn.find(index); it != m_undrawn.end())  // as Rasterise sizes it
    return {std::max(1.0f, std::round(sprite.size.x * it->second.ppm)),
            std::max(1.0f, std::round(sprite.size.y * it->second.ppm))};
  // A width still being drawn on a thread has neither an image nor an entry in m_undrawn, so at()
  // waits for it here.
  const Image& image = at(index).image;
  return {static_cast<float>(image.width), static_cast<float>(image.height)};
}

void Art::Uploaded(int index) const {
  auto it = m_shapes.find(index);
  if (it == m_shapes.end())
    return;  // an image read from a file, or a stretched width: kept
  m_sprites[static_cast<size_t>(index)].image = Image();
  // Back among the undrawn, the sprite is rasterised again by the next at().
  m_undrawn[index] = std::move(it->second);
  m_shapes.erase(it);
}

bool Art::LoadDir(const std::string& dir, std::vector<LoadError>& errors) {
  const size_t before = errors.size();
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    errors.push_back({dir, "", "no art folder"});
    return false;
  }
  const fs::path palette = fs::path(dir) / "palette.json";
  // The palette comes first, since colours are looked up in it while the sprite files are read.
  if (fs::exists(palette, ec))
    LoadPalette(palette.string(), errors);
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json" && entry.path() != palette)
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());  // the same load order, and errors, on every machine
  m_batch = true;                         // every file read first, then all the drawing at once
  for (const fs::path& file : files) {
    // The path below `dir` without its extension: "fx/spark.json" gives "fx/spark". generic_string
    // uses forward slashes on every platform, so sprite names are the same everywhere.
    const std::string prefix = fs::relative(file, dir, ec).replace_extension().generic_string();
    LoadFile(file.string(), prefix, errors);
  }
  m_batch = false;
  DrawPending();
  return errors.size() == before;
}

namespace {

unsigned NewGeneration() {
  // Shared by all Arts and atomic, because PrepareArt builds one on a worker thread. Numbers are
  // not reused until the counter wraps, so a memo made with one Art does not pass for another's.
  static std::atomic<unsigned> last{0};
  return ++last;
}

}  // namespace

Art::Art() : m_generation(NewGeneration()) {}

void Art::Add(SpriteArt sprite) {
  Finish();  // a width being drawn lands before anything replaces it
  // Fields that remembered -1 for this name must look again.
  m_generation = NewGeneration();
  // A replaced sprite keeps its index. Its old shapes are dropped, or a later at() could draw them
  // over the new image.
  if (auto it = m_index.find(sprite.name); it != m_index.end()) {
    m_undrawn.erase(it->second);
    m_shapes.erase(it->second);
    m_sprites[static_cast<size_t>(it->second)] = std::move(sprite);
    return;
  }
  // The name is copied into the index before the sprite is moved away, and the size before
  // push_back is the new sprite's index.
  m_index.emplace(sprite.name, static_cast<int>(m_sprites.size()));
  m_sprites.push_back(std::move(sprite));
}

// Widths made earlier are in m_index under their full name, so Stretched runs just for names not
// found there.
int Art::IndexOf(std::string_view name) const {
  auto it = m_index.find(name);
  return it == m_index.end() ? Stretched(name) : it->second;
}

// "level/ground_20" splits into "level/ground" and 20. At 128 pixels per metre that is 2560 pixels
// and is made; 40 metres would be 5120 and is refused with a warning. Height and pivot are taken
// from the source sprite.
int Art::Stretched(std::string_view name) const {
  std::string base;
  double width = 0;
  if (!SplitSizedName(name, base, width))
    return -1;
  auto it = m_stretch.find(base);
  if (it == m_stretch.end())
    return -1;
  const StretchSource& src = it->second;
  SpriteArt sprite;
  sprite.name = std::string(name);
  sprite.size = {static_cast<float>(width), src.size.y};
  sprite.pivot = src.pivot;
  Json shapes;
  std::string err;
  SpriteReader reader(m_palette);
  std::vector<Shape> parsed;
  if (width * src.ppm > kMaxTextureSide)
    err = "wider than " + std::to_string(kMaxTextureSide) + " pixels";
  else if (StretchShapes(src.shapes, src.size.x, width, src.pivot.x, shapes, err))
    ReadShapes(reader, shapes, parsed, err);
  // `err` is the one sign of failure for the three steps above, and nothing has been added to the
  // art yet when it returns.
  if (!err.empty()) {
    Log::Warning("Sprite '" + sprite.name + "': " + err);
    return -1;
  }
  // Made once, on first use; the sizes an area asks for are few, each drawn on a thread.
  const int index = static_cast<int>(m_sprites.size());
  m_index.emplace(sprite.name, index);
  if (m_onDemand && !m_stretchedAhead) {
    m_undrawn[index] = {std::move(parsed), sprite.name, src.ppm};
    m_sprites.push_back(std::move(sprite));
    return index;
  }
  // The task owns its shapes and copies of the numbers, so it does not touch the Art while sprites
  // are added. The shapes are used up by it: m_shapes gets no entry, and Uploaded leaves such an
  // image in place.
  m_drawing.emplace_back(
      index, workers::Async([shapes = std::move(parsed), size = sprite.size, pivot = sprite.pivot,
                             ppm = src.ppm] { return Rasterise(shapes, size, pivot, ppm); }));
  m_sprites.push_back(std::move(sprite));
  return index;
}

// Does nothing for a sprite that has its image. Otherwise it draws on the calling thread and moves
// the shapes to m_shapes, ready for Uploaded.
void Art::DrawOnDemand(int index) const {
  auto it = m_undrawn.find(index);
  if (it == m_undrawn.end())
    return;
  SpriteArt& sprite = m_sprites[static_cast<size_t>(index)];
  sprite.image = Rasterise(it->second.shapes, sprite.size, sprite.pivot, it->second.ppm);
  m_shapes[index] = std::move(it->second);
  m_undrawn.erase(it);
}

void Art::TakeDrawn() const {
  // get() waits for each image in turn and empties its future, so the list has to be cleared
  // afterwards.
  for (auto& [index, image] : m_drawing)
    m_sprites[static_cast<size_t>(index)].image = image.get();
  m_drawing.clear();
}

bool Art::Measure(std::string_view name, Vec2& size, Vec2& pivot) const {
  const int i = IndexOf(name);
  if (i < 0)
    return false;
  // Reads the sprite directly, because at() would wait for its image or draw it. Asking for a new
  // width may still start its drawing.
  size = m_sprites[static_cast<size_t>(i)].size;
  pivot = m_sprites[static_cast<size_t>(i)].pivot;
  return true;
}

int Art::Resolve(const SpriteRef& sprite) const {
  // The memo lives in the sprite field itself and also holds -1, so an unknown name is not looked
  // up again every frame. It is good for one generation only.
  if (sprite.artGeneration != m_generation) {
    sprite.artIndex = sprite.empty() ? -1 : Lookup(sprite);
    sprite.artGeneration = m_generation;
  }
  return sprite.artIndex;
}

int Art::Lookup(std::string_view name) const {
  const int i = IndexOf(name);
  // emplace reports true only the first time a name goes in, and it is reached only for names not
  // found.
  if (i < 0 && m_warned.emplace(name).second)
    Log::Warning("No sprite '" + std::string(name) + "' in content/art");
  return i;
}

const SpriteArt* Art::Find(std::string_view name) const {
  const int i = IndexOf(name);
  // The pointer stays good while stretched widths are added, as a deque does not move its elements
  // when it grows at the end. Uploaded may still empty the image behind it.
  return i < 0 ? nullptr : &at(i);
}

namespace {

struct PreparedArt {
  Art art;
  std::vector<LoadError> errors;
  bool ok = false;
};

// The two tasks begun for one art folder. TakeArt waits for both.
struct Preparing {
  std::future<PreparedArt> art;
  std::future<void> names;
};

// Guards the map below; a reference into it may be used only while this is held.
std::mutex g_preparedMutex;
std::map<std::string, Preparing>& Prepared() {
  static std::map<std::string, Preparing> prepared;
  return prepared;
}

}  // namespace

void PrepareArt(const std::string& dir) {
  std::lock_guard lock(g_preparedMutex);
  Preparing& slot = Prepared()[dir];
  // A second call for a folder already being read changes nothing; a slot just made has no valid
  // future.
  if (slot.art.valid())
    return;
  // `dir` is captured by value, since the task may outlive this call.
  slot.art = workers::Async([dir] {
    PreparedArt p;
    // Only read: each scene has its own sprites drawn as it loads (see Art::DrawNow).
    p.art.SetDrawOnDemand(true);
    p.ok = p.art.LoadDir(dir, p.errors);
    return p;
  });
  // The names a scene's sprite fields are checked against, read from the same files meanwhile.
  slot.names = workers::Async([dir] { SpriteNames(fs::path(dir).parent_path().string()); });
}

bool TakeArt(const std::string& dir, Art& out, std::vector<LoadError>& errors, bool onDemand) {
  Preparing pending;
  {
    // The lock covers taking the entry out, not the wait for it, so other folders can be prepared
    // or taken meanwhile.
    std::lock_guard lock(g_preparedMutex);
    if (auto it = Prepared().find(dir); it != Prepared().end()) {
      pending = std::move(it->second);
      // A prepared art is handed over once; the next TakeArt of this folder reads the files again.
      Prepared().erase(it);
    }
  }
  // Nothing was prepared, so the folder is read on this thread, into a fresh Art that keeps no
  // sprites of the old `out`.
  if (!pending.art.valid()) {
    out = Art();
    out.SetDrawOnDemand(onDemand);
    return out.LoadDir(dir, errors);
  }
  pending.names.wait();
  PreparedArt p = pending.art.get();
  // The moved Art brings its own generation, so fields resolved against the old `out` look their
  // names up again. It also goes on drawing on demand, whatever `onDemand` says.
  out = std::move(p.art);
  errors.insert(errors.end(), p.errors.begin(), p.errors.end());
  return p.ok;
}

}  // namespace gb
