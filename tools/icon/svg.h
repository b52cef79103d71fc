#pragma once
// The icon as a scalable SVG file, written from the same vector shapes the game draws.
#include <map>
#include <optional>
#include <string>

#include "engine/content.h"
#include "engine/core/math.h"

namespace gbicon {

using Palette = std::map<std::string, gb::Color, std::less<>>;

/// The SVG text of a one-metre square sprite of the art format (`sprite`: its JSON object),
/// its colours named in `palette`. Outlines stay inside each shape's edge, as the game draws
/// them. Nothing, with `error` set, for a shape or colour it cannot write.
std::optional<std::string> SpriteSvg(const gb::Json& sprite, const Palette& palette,
                                     std::string& error);

}  // namespace gbicon
