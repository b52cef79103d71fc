#pragma once
// Stretchable sprites: shapes written at one width that lay themselves out for any width, so
// that one ground sprite serves every ground run. See content/art/README.md.
#include <string>

#include "engine/content.h"

namespace gb {

/// The shapes of a stretchable sprite drawn `width` metres wide instead of its own `natural`
/// width, with its pivot at `pivotX` (a fraction of the width). Shapes may carry
///   "span": true         a rect as wide as the sprite, less the margin it has at `natural`;
///   "edge": "left"|"right"  kept at its distance from that edge (default: from the centre);
///   "repeat": metres     copied every so many metres to the right while its centre lies
///                        inside the sprite.
/// The result holds plain shapes. False with `err` set for a bad stretch key.
bool StretchShapes(const Json& shapes, double natural, double width, double pivotX, Json& out,
                   std::string& err);

/// "level/ground_20" -> "level/ground" and 20; false when the name has no "_<metres>" end.
bool SplitSizedName(std::string_view name, std::string& base, double& width);

}  // namespace gb
