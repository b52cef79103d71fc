#include "engine/random.h"

#include <random>

namespace gb::Random {
namespace {
std::mt19937_64& Source() {
  static std::mt19937_64 source(20261223);
  return source;
}
}  // namespace

void Seed(std::uint64_t seed) {
  Source().seed(seed);
}

int Range(int min, int max) {
  if (max <= min)
    return min;
  // Unsigned span: max - min may exceed INT_MAX.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  std::uniform_int_distribution<std::uint64_t> pick(0, span - 1);
  return static_cast<int>(static_cast<std::int64_t>(min) +
                          static_cast<std::int64_t>(pick(Source())));
}

float Value() {
  // 24 bits fill a float's mantissa; dividing by 2^24 - 1 makes both ends reachable.
  constexpr std::uint64_t kMax = (1u << 24) - 1;
  return static_cast<float>(Source()() >> 40 & kMax) / static_cast<float>(kMax);
}

float Range(float min, float max) {
  return min + (max - min) * Value();
}

}  // namespace gb::Random
