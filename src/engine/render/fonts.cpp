#include "engine/render/fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "engine/log.h"

namespace gb {
namespace {

#ifdef __ANDROID__
// A phone has no DejaVu package: the APK carries the fonts as assets, which SDL reads by
// their path inside the APK's assets folder.
constexpr const char* kRegular = "fonts/DejaVuSans.ttf";
constexpr const char* kBold = "fonts/DejaVuSans-Bold.ttf";
#else
constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
#endif

}  // namespace

// TTF_Init and TTF_Quit count their calls, so every cache can pair its own.
FontCache::FontCache() : m_ready(TTF_Init() == 0) {
  if (!m_ready)
    Log::Error(std::string("Cannot start the font library: ") + TTF_GetError());
}

FontCache::~FontCache() {
  for (auto& [key, font] : m_fonts)
    if (font)
      TTF_CloseFont(font);
  if (m_ready)
    TTF_Quit();
}

TTF_Font* FontCache::Get(int pixelSize, bool bold) {
  if (!m_ready)
    return nullptr;
  pixelSize = std::clamp(pixelSize, 4, 512);
  auto [it, added] = m_fonts.try_emplace({pixelSize, bold}, nullptr);
  if (added) {
    // At 72 dpi a point is a pixel, so the size asked is the em height in pixels.
    it->second = TTF_OpenFont(bold ? kBold : kRegular, pixelSize);
    if (!it->second && !m_warned) {
      m_warned = true;
      Log::Error(std::string("Cannot open the font ") + (bold ? kBold : kRegular) + ": " +
                 TTF_GetError() + " (install fonts-dejavu-core)");
    }
  }
  return it->second;
}

}  // namespace gb
