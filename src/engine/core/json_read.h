#pragma once
// JSON from outside the program (content, settings, the player's files, scripts, the command
// line) is parsed with a limit on how deep arrays and objects nest: every reader of it walks
// the value recursively, and a file nested a hundred thousand deep would overflow the stack.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace gb {

/// The deepest nesting any file of the game needs is a dozen; this leaves room for any
/// hand-made file and none for a stack overflow.
inline constexpr int kMaxJsonDepth = 64;

/// The value in `text`, or nothing with `error` saying why ("not valid JSON at ...", "nests
/// deeper than 64"). Never throws.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& error,
                                        bool ignoreComments = false, int maxDepth = kMaxJsonDepth);

}  // namespace gb
