#pragma once
// The game's balance of its sound: each bus's level and the limiter, from project.json's "mix".
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/content.h"

namespace gb {

struct MixSettings {
  float level[kBusCount] = {1, 1, 1};
  LimiterSettings limiter;
};

/// Reads `"mix": {"music": 1, "effects": 0.5, "interface": 0.6, "limiter": {"threshold": 0.8,
/// "attack": 0.002, "release": 0.25}}` of `project` (each key optional); a wrong value is an
/// error naming it and keeps its default.
MixSettings ReadMixSettings(const Json& project, const std::string& file,
                            std::vector<LoadError>& errors);

void ApplyMixSettings(const MixSettings& settings, Mixer& mixer);

}  // namespace gb
