/*
 * Feeds one list of texts to the standard's from_chars and to the project's own parser, and
 * requires the same stop position, the same error code and, where there is a number to compare,
 * exactly the same value. Each text goes through twice, as double and as float, since the two
 * types overflow and underflow at different exponents.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/std_compat.h"

namespace {

// The browser build reads numbers through the fallback: it must stop where the standard's
// from_chars stops and fail where it fails, or a tuning value would read differently there.
TEST(StdCompat, TheFloatFallbackReadsAsTheStandardDoes) {
  const char* texts[] = {"0.5",
                         "-2.25",
                         "3",
                         "1e3",
                         ".5",
                         "7.",
                         "2.5 s",
                         "1e",
                         "inf",
                         "-nan",
                         "0x1p3",
                         "-0x10",
                         "+1",
                         " 1",
                         "",
                         "-",
                         "abc",
                         "1e400",
                         "1e-50",
                         "12,5",
                         "1.2.3",
                         "e5",
                         "0.30000000000000004"};
  for (const char* text : texts) {
    const std::string s(text);
    const char* first = s.data();
    const char* last = s.data() + s.size();
    double want = 42, got = 42;
    const std::from_chars_result a = std::from_chars(first, last, want);
    const std::from_chars_result b = gb::compat::ParseFloating(first, last, got);
    EXPECT_EQ(a.ptr - first, b.ptr - first) << "'" << s << "'";
    EXPECT_EQ(a.ec, b.ec) << "'" << s << "'";
    // A failed parse yields no number to compare. "-nan" does parse but never equals itself, and
    // want == want keeps it out.
    if (a.ec == std::errc() && want == want) {
      EXPECT_EQ(want, got) << "'" << s << "'";
    }
    // Not a repeat of the double pass: 1e-50 fits a double but is below the smallest float, so
    // here it is out of range.
    float wantF = 42, gotF = 42;
    const std::from_chars_result c = std::from_chars(first, last, wantF);
    const std::from_chars_result d = gb::compat::ParseFloating(first, last, gotF);
    EXPECT_EQ(c.ptr - first, d.ptr - first) << "float '" << s << "'";
    EXPECT_EQ(c.ec, d.ec) << "float '" << s << "'";
    if (c.ec == std::errc() && wantF == wantF) {
      EXPECT_EQ(wantF, gotF) << "float '" << s << "'";
    }
  }
}

}  // namespace
