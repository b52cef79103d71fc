/*
 * Limits progress values to ranges picked by member name. ClampProgress walks the
 * PlayerDataMembers list, takes a range from RangeOf and lets Clamp change the field in place,
 * collecting the names of those that moved. NonFiniteMember walks the same list but only reports,
 * while AddClamped and AddToAmount bound single sums.
 */
#include "progress/progress_limits.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <type_traits>
#include <variant>

namespace {

struct Range {
  double lo;
  double hi;
  double fallback;  // for NaN: the value of a new game
};

Range RangeOf(std::string_view name) {
  using L = ProgressLimits;
  // Must come before the "ToLevel" suffix test below, which also matches this name and would give
  // a NaN the fallback 1 instead of 10.
  if (name == "expToLevel")
    return {1.0, L::kMaxExperience, 10.0};
  if (name == "experience")
    return {0.0, L::kMaxExperience, 0.0};
  if (name == "timeBtwAdd")
    return {0.0, L::kMaxCoolDown, 0.0};
  if (name == "startTimeBtwAd")
    return {0.0, L::kMaxCoolDown, 600.0};
  if (name == "playerLevel" || name.ends_with("Lvl"))
    return {1.0, L::kMaxLevel, 1.0};
  // Medallions and gold needed for the next level: a zero need would be free and divides.
  if (name.ends_with("ToLevel"))
    return {1.0, L::kMaxAmount, 1.0};
  return {0.0, L::kMaxAmount, 0.0};  // gold, moonstones, medallions in hand
}

template <typename T>
bool Clamp(T& value, const Range& range) {
  const T old = value;
  if constexpr (std::is_floating_point_v<T>) {
    // std::clamp would let NaN through, as its comparisons with NaN are false; infinities do get
    // clamped to a bound.
    if (std::isnan(value)) {
      value = static_cast<T>(range.fallback);
      return true;
    }
  }
  value = std::clamp(value, static_cast<T>(range.lo), static_cast<T>(range.hi));
  return value != old;
}

}  // namespace

std::vector<std::string> ClampProgress(PlayerData& data) {
  std::vector<std::string> changed;
  for (const PlayerDataMember& member : PlayerDataMembers()) {
    const Range range = RangeOf(member.name);
    const bool clamped =
        std::visit(Overloaded{
                       [&](std::int32_t PlayerData::*field) { return Clamp(data.*field, range); },
                       [&](float PlayerData::*field) { return Clamp(data.*field, range); },
                       [](bool PlayerData::*) { return false; },
                       [](ZoneCleared PlayerData::*) { return false; },
                   },
                   member.field);
    if (clamped)
      changed.emplace_back(member.name);
  }
  return changed;
}

std::string NonFiniteMember(const PlayerData& data) {
  for (const PlayerDataMember& member : PlayerDataMembers()) {
    const auto* field = std::get_if<float PlayerData::*>(&member.field);
    if (field && !std::isfinite(data.**field))
      return "member " + std::string(member.name) + " must be a finite number, not " +
             (std::isnan(data.**field) ? "NaN" : "infinite");
  }
  return {};
}

std::int32_t AddClamped(std::int32_t a, std::int64_t b, std::int32_t lo, std::int32_t hi) {
  // Both fit in 64 bits with room to spare, unless b is near its own limits.
  constexpr std::int64_t kBound = std::int64_t{1} << 40;
  // Bounding b to 2^40 cannot change the answer: that is far beyond any 32-bit a, so the sum still
  // lands past lo or hi.
  const std::int64_t sum = static_cast<std::int64_t>(a) + std::clamp(b, -kBound, kBound);
  return static_cast<std::int32_t>(
      std::clamp(sum, static_cast<std::int64_t>(lo), static_cast<std::int64_t>(hi)));
}

void AddToAmount(std::int32_t& amount, std::int64_t add) {
  // For example, 999,999,990 plus 100 gives 1,000,000,000, and 5 plus -20 gives 0.
  amount = AddClamped(amount, add, 0, ProgressLimits::kMaxAmount);
}
