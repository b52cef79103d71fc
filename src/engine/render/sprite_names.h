#pragma once
// The names of the sprites of a content folder, read from content/art without drawing them, so
// loading a scene can check its sprite names where no renderer runs (tests, --check-content).
#include <set>
#include <string>
#include <string_view>

namespace gb {

/// The sprite names of an art folder.
struct SpriteNameSet {
  std::set<std::string, std::less<>> names;
  /// Stretchable sprites: "<name>_<metres>" is one too.
  std::set<std::string, std::less<>> stretchable;
  bool contains(std::string_view name) const;
};

/// Every sprite name of `contentDir`/art, read once per folder; nullptr for a folder without
/// art, where nothing is drawn and so no name is wrong.
const SpriteNameSet* SpriteNames(const std::string& contentDir);

}  // namespace gb
