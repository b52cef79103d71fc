#pragma once
// Numbers with bounds from JSON: a tuning value of the content or the project (a particle's
// speed, a bus level) that must lie in a range, with one wording for what was wrong.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace gb {

/// A number from `low` to `high` at `key` of `object` goes into `out`; a missing key leaves
/// `out` as it was. False for anything else, with `err` saying what was expected and what was
/// found ("expected a number from 0 to 1, got \"loud\"").
bool ReadNumberIn(const nlohmann::json& object, std::string_view key, float low, float high,
                  float& out, std::string& err);

/// The same for a span to pick from: one number (both ends) or [from, to] with from <= to,
/// each from `low` to `high`.
bool ReadSpanIn(const nlohmann::json& object, std::string_view key, float low, float high,
                float& from, float& to, std::string& err);

/// A bound as the errors write it: 0.5, 100, -3.6 (no trailing zeros).
std::string BoundText(float v);

}  // namespace gb
