#pragma once
// A JSON picture of a world: every object with its components and their reflected fields.
#include <nlohmann/json.hpp>

namespace gb {

class World;

/// [{path, name, layer, active, position, rotation, components: [{type, enabled, fields}]}],
/// depth first in creation order; positions and rotations in world space.
nlohmann::json DumpWorld(const World& world);

}  // namespace gb
