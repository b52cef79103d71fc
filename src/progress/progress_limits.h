#pragma once
// Sane ranges of the progress values. A save file, edited or damaged, can hold any 32-bit integer
// or float; within these ranges the game's arithmetic on them (level-ups, the hero's upgrade
// bonuses, rewards) stays far from overflow, and nothing divides by a zero need.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "progress/player_data.h"

struct ProgressLimits {
  /// The hero's level and the five upgrade levels: from 1.
  static constexpr std::int32_t kMaxLevel = 10'000;
  /// Gold, moonstones, medallions in hand, and the needs and prices of the next levels.
  static constexpr std::int32_t kMaxAmount = 1'000'000'000;
  /// Experience and the experience needed for the next level (at least 1).
  static constexpr float kMaxExperience = 1e9f;
  /// The store advert cool-down, in seconds.
  static constexpr float kMaxCoolDown = 86'400.0f;
};

/// Brings every value of the record into its range; NaN becomes the new-game value. The names of
/// the members that changed, in file order (none for a record the game wrote).
std::vector<std::string> ClampProgress(PlayerData& data);

/// Why the record cannot be written as it is: the first member that is NaN or infinite, or "".
std::string NonFiniteMember(const PlayerData& data);

/// a + b held within [lo, hi]: arithmetic on progress values that cannot overflow.
std::int32_t AddClamped(std::int32_t a, std::int64_t b,
                        std::int32_t lo = std::numeric_limits<std::int32_t>::min(),
                        std::int32_t hi = std::numeric_limits<std::int32_t>::max());

/// Pays `add` into a progress amount (gold, moonstones, medallions, a match's takings), held
/// within 0 and kMaxAmount: every payment goes through here, so none can wrap.
void AddToAmount(std::int32_t& amount, std::int64_t add);
