#pragma once
// Opening an external link (a web page, another app's profile page) with the system's handler,
// never through a shell. The store's two social-media addresses are settings ("links").
#include <string>
#include <vector>

#include "engine/content.h"

namespace gb {

/// The "links" section of the settings: the game's profile pages, owned by its operator.
struct LinkSettings {
  /// The profile in the Twitter app, by the app's own scheme and the numeric user id.
  std::string twitter;
  /// The game's Patreon page, a web address.
  std::string patreon;
};
/// Reads the section; bad values are errors naming `file` and stay empty.
LinkSettings ReadLinkSettings(const Json& section, const std::string& file,
                              std::vector<LoadError>& errors);

/// A link the opener may hand to the system: "scheme:rest" with a scheme of letters, digits,
/// '+', '-' and '.', and no spaces or control characters anywhere. False with `why` otherwise.
bool IsOpenableLink(const std::string& url, std::string& why);

class LinkOpener {
 public:
  explicit LinkOpener(LinkSettings settings = {}) : m_settings(std::move(settings)) {}
  virtual ~LinkOpener() = default;

  /// Hands `url` to the system; false with `error` when it is refused or the system fails.
  virtual bool Open(const std::string& url, std::string& error) = 0;
  const LinkSettings& settings() const { return m_settings; }

 private:
  LinkSettings m_settings;
};

/// The system's link handler (SDL_OpenURL). Without a display (headless runs, tests on CI) it
/// opens nothing and says so.
class SystemLinks : public LinkOpener {
 public:
  using LinkOpener::LinkOpener;
  bool Open(const std::string& url, std::string& error) override;
};

}  // namespace gb
