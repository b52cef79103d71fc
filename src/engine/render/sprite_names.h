#pragma once
// The names of the sprites of a content folder, read from content/art without drawing them, so
// loading a scene can check its sprite names where no renderer runs (tests, --check-content).
#include <set>
#include <string>
#include <string_view>

namespace gb {

/// Every sprite name of `contentDir`/art, read once per folder; nullptr for a folder without
/// art, where nothing is drawn and so no name is wrong.
const std::set<std::string, std::less<>>* SpriteNames(const std::string& contentDir);

}  // namespace gb
