#include "engine/render/fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "engine/log.h"

namespace gb {
namespace {

constexpr const char* kRegular = "DejaVuSans.ttf";
constexpr const char* kBold = "DejaVuSans-Bold.ttf";
#ifdef __ANDROID__
// The APK carries the fonts as assets too, which SDL reads by their path inside its assets.
constexpr const char* kSystemFolder = "fonts/";
#else
constexpr const char* kSystemFolder = "/usr/share/fonts/truetype/dejavu/";
#endif

std::string& Folder() {
  static std::string folder;
  return folder;
}

}  // namespace

void FontCache::SetFolder(const std::string& folder) {
  Folder() = folder;
}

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
    // At 72 dpi a point is a pixel, so the size asked is the em height in pixels. The game's
    // own copy first (a browser has no fonts of its own), the system's where it lacks one.
    const char* name = bold ? kBold : kRegular;
    const std::string own = Folder().empty() ? std::string() : Folder() + "/" + name;
    if (!own.empty())
      it->second = TTF_OpenFont(own.c_str(), pixelSize);
    if (!it->second)
      it->second = TTF_OpenFont((std::string(kSystemFolder) + name).c_str(), pixelSize);
    if (!it->second && !m_warned) {
      m_warned = true;
      Log::Error(std::string("Cannot open the font ") + name + " in " +
                 (own.empty() ? std::string() : Folder() + " or ") + kSystemFolder + ": " +
                 TTF_GetError());
    }
  }
  return it->second;
}

}  // namespace gb
