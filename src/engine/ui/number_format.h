#pragma once
// The number formats of the interface's labels.
#include <string>
#include <string_view>

namespace gb {

/// "#,##0": rounded to a whole number (halves away from zero), thousands grouped by commas:
/// 1234567 → "1,234,567", 0 → "0", -1500 → "-1,500".
std::string FormatGrouped(double value);
/// Plain decimal of a whole number: 42 → "42", -7 → "-7".
std::string FormatDecimal(long long value);
/// "f0" and friends: `decimals` digits after the point, halves rounded away from zero.
/// 2.5 → "3", 599.4 → "599"; a result of zero never shows a minus sign.
std::string FormatFixed(double value, int decimals = 0);
/// A format by its name: "#,##0", "f0".."f9" (or "F0"..), or "" / "d" for plain decimal of
/// the rounded value. An unknown format falls back to plain decimal.
std::string FormatNumber(double value, std::string_view format);

}  // namespace gb
