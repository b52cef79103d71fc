#include "platform/system_locale.h"

#include <SDL.h>

#include <cstdlib>

namespace gb {

std::vector<std::string> SystemLocales() {
  std::vector<std::string> locales;
  // SDL asks the phone's settings on Android and reads LANGUAGE, LC_ALL and LANG elsewhere.
  if (SDL_Locale* list = SDL_GetPreferredLocales()) {
    for (const SDL_Locale* l = list; l->language; ++l)
      locales.push_back(l->country ? std::string(l->language) + "_" + l->country : l->language);
    SDL_free(list);
  }
  if (locales.empty())
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
      if (const char* value = std::getenv(name); value && *value)
        locales.emplace_back(value);
  return locales;
}

}  // namespace gb
