#include "platform/system_locale.h"

#include <SDL.h>

#include <cstdlib>
#include <sstream>

namespace gb {

std::vector<std::string> PosixLocales(const std::function<const char*(const char*)>& env) {
  auto read = [&](const char* name) {
    const char* value = env(name);
    return std::string(value ? value : "");
  };
  std::string messages;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (messages = read(name); !messages.empty())
      break;
  if (messages == "C" || messages == "POSIX")
    return {};
  std::vector<std::string> out;
  std::istringstream list(read("LANGUAGE"));
  for (std::string item; std::getline(list, item, ':');)
    if (!item.empty())
      out.push_back(item);
  if (!messages.empty())
    out.push_back(messages);
  return out;
}

std::vector<std::string> SystemLocales() {
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__) || defined(__APPLE__) || defined(_WIN32)
  // The phone's, the browser's or the desktop's own settings, which SDL asks.
  std::vector<std::string> locales;
  if (SDL_Locale* list = SDL_GetPreferredLocales()) {
    for (const SDL_Locale* l = list; l->language; ++l)
      locales.push_back(l->country ? std::string(l->language) + "_" + l->country : l->language);
    SDL_free(list);
  }
  return locales;
#else
  // SDL reads LANG before LANGUAGE and never LC_ALL or LC_MESSAGES: not the order a user of a
  // POSIX system sets them in.
  return PosixLocales([](const char* name) { return std::getenv(name); });
#endif
}

}  // namespace gb
