/*
 * Settles the platform's kind and name once, at construction: a recognised pretended platform
 * wins, and otherwise SDL's name for the system decides.
 */
#include "platform/platform_info.h"

#include <SDL.h>

#include <string_view>

namespace gb {

namespace {

constexpr const char* kApplePhoneName = "iPhonePlayer";
constexpr const char* kAppleDesktopName = "OSXPlayer";

}  // namespace

// The comparison is exact, so an empty or misspelt name falls through to the real platform.
PlatformInfo::PlatformInfo(const std::string& pretend) {
  if (pretend == "ApplePhone") {
    m_kind = PlatformKind::ApplePhone;
    m_name = kApplePhoneName;
    return;
  }
  if (pretend == "AppleDesktop") {
    m_kind = PlatformKind::AppleDesktop;
    m_name = kAppleDesktopName;
    return;
  }
  // SDL names the platform it was built for without starting any of its subsystems.
  const std::string_view system = SDL_GetPlatform();
  if (system == "iOS") {
    m_kind = PlatformKind::ApplePhone;
    m_name = kApplePhoneName;
  } else if (system == "Mac OS X" || system == "macOS") {
    m_kind = PlatformKind::AppleDesktop;
    m_name = kAppleDesktopName;
  } else {
    // The kind keeps its default, Other, so isApple() is false here.
    m_name = std::string(system);
  }
}

}  // namespace gb
