#pragma once
// The game's sprites: content/art/*.json files of vector shapes (and BMP images), read and
// rasterised once at load. See content/art/README.md for the format.
#include <deque>
#include <future>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content.h"
#include "engine/core/math.h"
#include "engine/render/image.h"
#include "engine/render/palette_colour.h"
#include "engine/render/raster.h"

namespace gb {

/// One sprite, ready to draw.
struct SpriteArt {
  /// "<file>/<sprite>", e.g. "hero/idle_0"; files in subfolders keep the folder ("fx/spark/0").
  std::string name;
  /// Size in metres at scale 1.
  Vec2 size{1, 1};
  /// The point that sits on the object's position, as a fraction of the size from the
  /// bottom-left corner ((0.5, 0): the middle of the bottom edge).
  Vec2 pivot{0.5f, 0.5f};
  Image image;
};

struct SpriteRef;

class Art {
 public:
  Art();
  /// Reads `dir`/palette.json, then every other .json file under `dir`. Broken sprites are left
  /// out with an error each (file, sprite name, what is wrong); the rest loads. False when any
  /// error was added.
  bool LoadDir(const std::string& dir, std::vector<LoadError>& errors);
  /// Reads the named colours of a palette file.
  bool LoadPalette(const std::string& path, std::vector<LoadError>& errors);
  /// Reads one sprite file; its sprites are named "`prefix`/<name>".
  bool LoadFile(const std::string& path, const std::string& prefix, std::vector<LoadError>& errors);
  /// Adds or replaces a sprite (tests, generated art).
  void Add(SpriteArt sprite);
  /// Sprites read from now on are drawn when their image is first needed (at) rather than
  /// all at load: a run that draws few frames, or none, rasterises only what it shows.
  void SetDrawOnDemand(bool onDemand) { m_onDemand = onDemand; }
  /// With drawing on demand, a stretched width is still drawn on a thread of its own from the
  /// moment it is asked for (a target that draws every frame shows it soon).
  void SetDrawStretchedAhead(bool ahead) { m_stretchedAhead = ahead; }
  /// Sprites whose images are not drawn yet, waiting for a first use.
  int undrawn() const { return static_cast<int>(m_undrawn.size()); }

  /// Index of a sprite by name; -1 for none. "<stretchable>_<metres>" ("level/ground_20") is
  /// a stretchable sprite drawn that wide, added on first use and drawn on a thread of its
  /// own; Finish, or whatever first needs its image, waits for it.
  int IndexOf(std::string_view name) const;
  const SpriteArt* Find(std::string_view name) const;
  /// Size and pivot of a sprite by name, without drawing it yet; false for none.
  bool Measure(std::string_view name, Vec2& size, Vec2& pivot) const;
  /// Waits for every sprite asked for to be drawn: a stretched width is drawn on a thread of
  /// its own from the moment it is asked for (a scene's, while the scene goes on loading).
  void Finish() const {
    if (!m_drawing.empty())
      TakeDrawn();
  }
  /// Sprites asked for whose images are not in yet.
  int waiting() const { return static_cast<int>(m_drawing.size()); }
  /// IndexOf for drawing: an unknown name logs one warning, however often it is drawn.
  int Lookup(std::string_view name) const;
  /// Lookup of a sprite field, remembered in the field until the name or the art changes.
  int Resolve(const SpriteRef& sprite) const;
  const SpriteArt& at(int index) const {
    Finish();
    if (!m_undrawn.empty())
      DrawOnDemand(index);
    return m_sprites[static_cast<size_t>(index)];
  }
  int count() const { return static_cast<int>(m_sprites.size()); }
  /// The size in metres of a sprite, without drawing it.
  Vec2 sizeOf(int index) const { return m_sprites[static_cast<size_t>(index)].size; }
  /// The pivot of a sprite, without drawing it.
  Vec2 pivotOf(int index) const { return m_sprites[static_cast<size_t>(index)].pivot; }
  /// Width and height in pixels of a sprite's image, without drawing it where that is known.
  Vec2 pixelSize(int index) const;
  /// A texture holds the sprite's pixels now: a sprite drawn from shapes gives its image back
  /// (drawn again from them if it is asked for once more), so the pixels are kept once.
  void Uploaded(int index) const;
  /// Draws on worker threads the images of `indices` not drawn now (given back, or left to be
  /// drawn on demand), so that uploading them after does not draw them one by one.
  void DrawNow(const std::vector<int>& indices) const;
  const Palette& palette() const { return m_palette; }

 private:
  struct StretchSource {
    Json shapes;
    Vec2 size, pivot;
    float ppm;
  };
  int Stretched(std::string_view name) const;
  // Rasterises the sprites read but not drawn yet.
  void DrawPending();
  struct Drawing;
  static void DrawOnThreads(const std::vector<SpriteArt*>& targets,
                            const std::vector<const Drawing*>& drawings);

  // Sized copies of stretchable sprites are added on lookup; a deque keeps references to the
  // sprites there are while it grows.
  mutable std::deque<SpriteArt> m_sprites;
  mutable std::map<std::string, int, std::less<>> m_index;
  std::map<std::string, StretchSource, std::less<>> m_stretch;
  Palette m_palette;
  mutable std::set<std::string, std::less<>> m_warned;
  // Sprites read whose images are still to be drawn.
  struct Drawing {
    std::vector<Shape> shapes;
    std::string name;
    float ppm;
  };
  std::vector<Drawing> m_pending;
  // Stretched widths being drawn, by index: each thread has its own shapes and image.
  mutable std::vector<std::pair<int, std::future<Image>>> m_drawing;
  void TakeDrawn() const;
  // Sprites read but left to be drawn on first use, by index.
  mutable std::map<int, Drawing> m_undrawn;
  // The shapes of sprites drawn, by index, to draw again once their image is given back.
  mutable std::map<int, Drawing> m_shapes;
  void DrawOnDemand(int index) const;
  bool m_onDemand = false;
  bool m_stretchedAhead = false;
  bool m_batch = false;
  // Changes whenever a name may find another sprite: sprite fields' memos of an older
  // generation (or of another Art) are stale.
  unsigned m_generation;
};

/// Starts reading the art folder `dir` (a content folder's art/) on worker threads, its sprites
/// left to be drawn on demand,
/// with the sprite names its scenes are checked against, so that the slow parts of a start
/// (opening the window) go on meanwhile. The next TakeArt of `dir` gets it.
void PrepareArt(const std::string& dir);
/// The art of `dir`: the one PrepareArt began (waiting for it to be done), else read now, its
/// sprites drawn when first needed if `onDemand`. Its errors are added; false when there were
/// any.
bool TakeArt(const std::string& dir, Art& out, std::vector<LoadError>& errors,
             bool onDemand = false);

}  // namespace gb
