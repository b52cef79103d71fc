#pragma once
// Which device the game runs on, as the shop cares about it: an Apple phone, an Apple desktop
// or another platform, with the platform's name.
#include <string>

namespace gb {

enum class PlatformKind { ApplePhone, AppleDesktop, Other };

class PlatformInfo {
 public:
  /// The platform this program was built for, or the one named by `pretend` ("ApplePhone",
  /// "AppleDesktop"; anything else: the real one), for trying Apple-only paths elsewhere.
  explicit PlatformInfo(const std::string& pretend = {});
  PlatformInfo(PlatformKind kind, std::string name) : m_kind(kind), m_name(std::move(name)) {}

  PlatformKind kind() const { return m_kind; }
  bool isApple() const { return m_kind != PlatformKind::Other; }
  /// "iPhonePlayer", "OSXPlayer", or the system's own name ("Linux", "Windows", "Android").
  const std::string& name() const { return m_name; }

 private:
  PlatformKind m_kind = PlatformKind::Other;
  std::string m_name;
};

}  // namespace gb
