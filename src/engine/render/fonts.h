#pragma once
// The game's fonts (DejaVu Sans of the system), opened once per pixel size through SDL2_ttf.
#include <map>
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

 private:
  std::map<std::pair<int, bool>, TTF_Font*> m_fonts;
  bool m_ready = false;
  bool m_warned = false;
};

}  // namespace gb
