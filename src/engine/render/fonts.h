#pragma once
// The game's fonts (DejaVu Sans, carried in its content), opened once per pixel size through
// SDL2_ttf.
#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace gb {

class FontCache {
 public:
  FontCache();
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  /// The font at `pixelSize` (clamped to 4..512); nullptr when it cannot be opened, which is
  /// logged once.
  TTF_Font* Get(int pixelSize, bool bold = false);
  /// The folder the fonts are read from first, for every cache: a content folder's fonts/.
  /// The system's DejaVu is the fallback (on a phone, the APK's assets).
  static void SetFolder(const std::string& folder);

 private:
  std::map<std::pair<int, bool>, TTF_Font*> m_fonts;
  bool m_ready = false;
  bool m_warned = false;
};

}  // namespace gb
