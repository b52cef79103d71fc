/*
 * Checks the ends of whole and fractional ranges, and that the same seed gives the same values
 * again.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/random.h"

TEST(Random, RangesKeepTheirEndsAndASeedRepeatsTheRun) {
  gb::Random::Seed(42);
  std::set<int> whole;
  float lo = 1, hi = 0;
  std::vector<float> first;
  for (int i = 0; i < 2000; ++i) {
    whole.insert(gb::Random::Range(1, 4));
    const float f = gb::Random::Range(0.0f, 1.0f);
    lo = std::min(lo, f);
    hi = std::max(hi, f);
    if (i < 5)
      first.push_back(f);
  }
  EXPECT_EQ(whole, (std::set<int>{1, 2, 3})) << "the upper end of a whole range is left out";
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 1.0f);
  EXPECT_EQ(gb::Random::Range(5, 5), 5);
  EXPECT_EQ(gb::Random::Range(5, 2), 5);
  // The span between these bounds does not fit an int.
  EXPECT_EQ(gb::Random::Range(-2147483647 - 1, 2147483647) <= 2147483646, true);

  gb::Random::Seed(42);
  // Repeats the whole draws too, to keep the order of calls of the first run.
  for (int i = 0; i < 5; ++i) {
    (void)gb::Random::Range(1, 4);
    EXPECT_EQ(gb::Random::Range(0.0f, 1.0f), first[i]);
  }
}
