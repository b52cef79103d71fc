/*
 * Checks link text and hands it to the system. ReadLinkSettings takes the two known settings and
 * keeps only texts that IsOpenableLink accepts. SystemLinks::Open runs the same check again on
 * whatever it is given, then requires a real video driver before it calls SDL_OpenURL.
 */
#include "platform/links.h"

#include <SDL.h>

#include <string_view>

namespace gb {

namespace {

bool SchemeChar(char c, bool first) {
  const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  if (first)
    return letter;
  return letter || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

}  // namespace

LinkSettings ReadLinkSettings(const Json& section, const std::string& file,
                              std::vector<LoadError>& errors) {
  LinkSettings s;
  if (!section.is_object())
    return s;
  for (const auto& [key, value] : section.items()) {
    // The key picks the member to fill, so a misspelt key gives null here and is reported instead
    // of being dropped silently.
    std::string* out = key == "twitter" ? &s.twitter : key == "patreon" ? &s.patreon : nullptr;
    if (!out) {
      errors.push_back({file, "links/" + key, "unknown setting"});
      continue;
    }
    std::string why;
    // An empty text is accepted without an error and means the link is not set; the other keys are
    // still read after a bad one.
    if (!value.is_string())
      errors.push_back({file, "links/" + key, "expected a link text"});
    else if (!value.get<std::string>().empty() && !IsOpenableLink(value.get<std::string>(), why))
      errors.push_back({file, "links/" + key, why});
    else
      *out = value.get<std::string>();
  }
  return s;
}

bool IsOpenableLink(const std::string& url, std::string& why) {
  const size_t colon = url.find(':');
  // Both sides of the first colon must hold something: ":page" and "https:" are refused here,
  // before the scheme is looked at.
  if (url.empty() || colon == std::string::npos || colon == 0 || colon + 1 == url.size()) {
    why = "expected a link like \"https://...\", got \"" + url + "\"";
    return false;
  }
  for (size_t i = 0; i < colon; ++i)
    if (!SchemeChar(url[i], i == 0)) {
      why = "the link \"" + url + "\" has no valid scheme before ':'";
      return false;
    }
  // The cast matters where char is signed: bytes of UTF-8 letters would be negative there and
  // count as below the space.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) {
      why = "the link \"" + url + "\" holds a space or a control character";
      return false;
    }
  return true;
}

bool SystemLinks::Open(const std::string& url, std::string& error) {
  if (!IsOpenableLink(url, error))
    return false;
  const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
  const std::string_view name = driver ? driver : "";
  if (name.empty() || name == "offscreen" || name == "dummy") {
    error = "no display to open it on";
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    error = SDL_GetError();
    return false;
  }
  return true;
}

}  // namespace gb
