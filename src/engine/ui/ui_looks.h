#pragma once
// What the content says about how its interface images may look: the sprites and animation
// states that only stand in until the game sets the real look, and the sprites drawn at any
// width and height, and those drawn sliced. content/ui/looks.json.
#include <string>
#include <string_view>
#include <vector>

#include "engine/content.h"

namespace gb {

struct UiLooks {
  /// A state of an animator controller that shows no look of its own yet (a medallion of no
  /// kind): on a board a player sees, the game has always moved on from it.
  struct StandInState {
    std::string controller;
    std::string state;
  };
  /// Sprites that stand in for one the game sets.
  std::vector<std::string> standInSprites;
  std::vector<StandInState> standInStates;
  /// Sprites whose look does not change when stretched (a shade, a band of stripes along it).
  std::vector<std::string> stretchable;
  /// Sprites drawn sliced: at their own shape to the box's shorter side, their ends at the box's
  /// ends and the strip across their middle stretched between (a button, a plate, a panel keep
  /// round corners at any width and height).
  std::vector<std::string> sliced;

  bool IsStandInSprite(std::string_view sprite) const;
  bool IsStandInState(std::string_view controller, std::string_view state) const;
  bool IsStretchable(std::string_view sprite) const;
  bool IsSliced(std::string_view sprite) const;
};

/// content/ui/looks.json. A content folder without one declares nothing; a broken one is
/// reported with the file and where, and what it did say is kept.
UiLooks ReadUiLooks(const Content& content, std::vector<LoadError>& errors);

/// content/ui/looks.json of `content`.
std::string UiLooksPath(const Content& content);

}  // namespace gb
