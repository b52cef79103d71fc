#pragma once
// An area's geometry written one piece a line, turned into object descriptions at load:
//
//   kind [Name] x y [width] [Type.field=value ...]
//
// "ground 8 0 20" is an instance of the template "level/ground" at (8, 0), 20 m wide; "mark
// FloorLine -1 0.4" is an empty named point. See content/scenes/README.md.
#include <optional>
#include <string>

#include "engine/content.h"

namespace gb {

/// One layout line, read.
struct LayoutPiece {
  std::string kind;
  std::string name;  // empty: the template's name with a running number
  float x = 0, y = 0;
  std::string width;  // as written ("20", "4.5"); empty for the template's own size
  Json overrides = Json::object();
};

/// Reads one line. nullopt for a blank line or a comment (#); false with `err` set when the line
/// is broken.
bool ReadLayoutLine(const std::string& line, std::optional<LayoutPiece>& out, std::string& err);

/// The template a piece kind instances: "level/<kind>"; "mark" has none.
std::string LayoutTemplate(const std::string& kind);

/// The sprite `sprite` drawn `width` metres wide: a trailing "_<number>" is replaced
/// ("level/ground_4", "20" -> "level/ground_20").
std::string SizedSprite(const std::string& sprite, const std::string& width);

}  // namespace gb
