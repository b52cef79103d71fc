// Payments into progress amounts stop at the amounts' limits instead of wrapping.
#include "progress/progress_limits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr std::int32_t kMax = ProgressLimits::kMaxAmount;
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kWideMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kWideMin = std::numeric_limits<std::int64_t>::min();

struct Payment {
  std::int32_t amount;
  std::int64_t add;
  std::int32_t after;
};

TEST(ProgressLimits, APaymentIntoAnAmountSaturatesAtZeroAndTheMostAnAmountHolds) {
  // Each row reads start, payment, result. A start already out of range is brought in too: kIntMax
  // plus 0 gives kMax, and -5 plus 2 gives 0. kIntMax plus kIntMax is 4294967294, more than a
  // 32-bit sum could hold.
  const Payment payments[] = {
      {0, 60, 60},        {kMax - 1, 1, kMax},      {kMax - 1, 2, kMax}, {kMax, 1, kMax},
      {kIntMax, 0, kMax}, {kIntMax, kIntMax, kMax}, {0, kWideMax, kMax}, {10, -3, 7},
      {10, -11, 0},       {0, kWideMin, 0},         {-5, 2, 0},
  };
  for (const Payment& p : payments) {
    // AddToAmount changes its argument in place, so it gets a copy and the row stays whole for the
    // message.
    std::int32_t amount = p.amount;
    AddToAmount(amount, p.add);
    EXPECT_EQ(amount, p.after) << p.amount << " + " << p.add;
  }
}

}  // namespace
