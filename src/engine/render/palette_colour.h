#pragma once
// A colour of the content: a name of the art's palette ("energy") or "#rrggbb[aa]". Sprites'
// shapes and particle effects read their colours through it.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace gb {

/// The named colours of content/art/palette.json.
using Palette = std::map<std::string, Color, std::less<>>;

/// Reads `j` into `out`; false with `err` naming what is wrong ("no colour 'teal' in the
/// palette").
bool ReadPaletteColour(const nlohmann::json& j, const Palette& palette, Color& out,
                       std::string& err);

}  // namespace gb
