#pragma once
// The house layout of content JSON: two-space indents, and any array or object that fits on
// its line (100 columns) and holds no comment written on one line. Comments (whole lines before
// a value or a closing bracket, or after a value on its line), strings and numbers are kept as
// written; only the whitespace between them changes.
#include <optional>
#include <string>
#include <string_view>

namespace gbformat {

inline constexpr int kWidth = 100;

struct LayoutResult {
  /// The laid-out text, ending in one newline; empty when `error` is set.
  std::string text;
  /// What is wrong with the input, as "line N: ...".
  std::optional<std::string> error;
};

LayoutResult Layout(std::string_view json);

}  // namespace gbformat
