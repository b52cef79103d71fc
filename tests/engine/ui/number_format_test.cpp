/*
 * Checks the text that the number formatters give for grouped, fixed and plain formats, above all
 * at rounding and sign edges.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/number_format.h"

namespace {

struct Case {
  double value;
  const char* format;
  const char* shown;
};

TEST(NumberFormat, LabelsShowTheGameFormats) {
  // Halves such as 2.5 have to go to 3, where rounding to even would give 2.
  const Case cases[] = {
      {1234567, "#,##0", "1,234,567"},
      {0, "#,##0", "0"},
      {999, "#,##0", "999"},
      {1000, "#,##0", "1,000"},
      {-1500, "#,##0", "-1,500"},
      {-999999, "#,##0", "-999,999"},
      {1234.5, "#,##0", "1,235"},  // halves away from zero
      {-0.4, "#,##0", "0"},
      {42, "", "42"},
      {599.4, "f0", "599"},
      {2.5, "f0", "3"},
      {0.5, "F0", "1"},
      {-0.2, "f0", "0"},  // no "-0"
      {3.14159, "f2", "3.14"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(gb::FormatNumber(c.value, c.format), c.shown) << c.value << " as " << c.format;
}

TEST(NumberFormat, PlainDecimalAndOddInputs) {
  EXPECT_EQ(gb::FormatDecimal(-7), "-7");
  // This value does not fit in 32 bits, so it shows that the whole 64-bit number is kept.
  EXPECT_EQ(gb::FormatDecimal(9000000000LL), "9000000000");
  EXPECT_EQ(gb::FormatGrouped(1e15), "1,000,000,000,000,000");
  // NaN and infinity have no digits to show and come out as "0".
  EXPECT_EQ(gb::FormatGrouped(std::nan("")), "0");
  EXPECT_EQ(gb::FormatFixed(1.0 / 0.0), "0");
}

}  // namespace
