/*
 * Turns numbers into label text. Doubles are rounded before they are printed, and a value that is
 * not finite shows as "0".
 */
#include "engine/ui/number_format.h"

#include <cmath>
#include <cstdio>

namespace gb {

namespace {

// Rounds halves away from zero at `decimals` places; printf alone rounds halves to even.
double RoundAway(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

std::string Printf(double value, int decimals) {
  // The largest double has 309 digits before the point; with a sign, the point and 9 decimals that
  // is 320 characters, so nothing is cut off.
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  std::string s = buf;
  // "-0" and "-0.00" read as a sign for nothing.
  if (s.front() == '-' && s.find_first_not_of("0.", 1) == std::string::npos)
    s.erase(0, 1);
  return s;
}

}  // namespace

std::string FormatGrouped(double value) {
  if (!std::isfinite(value))
    return "0";
  std::string digits = Printf(std::round(value), 0);
  const size_t start = digits.front() == '-' ? 1 : 0;
  // Works from the right: "1234567" becomes "1234,567", then "1,234,567". Counting from `start`
  // keeps "-100" from becoming "-,100".
  for (size_t i = digits.size(); i > start + 3; i -= 3)
    digits.insert(i - 3, 1, ',');
  return digits;
}

std::string FormatDecimal(long long value) {
  return std::to_string(value);
}

std::string FormatFixed(double value, int decimals) {
  if (!std::isfinite(value))
    return "0";
  decimals = decimals < 0 ? 0 : decimals > 9 ? 9 : decimals;
  return Printf(RoundAway(value, decimals), decimals);
}

std::string FormatNumber(double value, std::string_view format) {
  if (format == "#,##0")
    return FormatGrouped(value);
  if (format.size() == 2 && (format[0] == 'f' || format[0] == 'F') && format[1] >= '0' &&
      format[1] <= '9')
    return FormatFixed(value, format[1] - '0');
  return FormatFixed(value, 0);
}

}  // namespace gb
