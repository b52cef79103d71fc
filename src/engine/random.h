#pragma once
// The game's one source of random numbers. Seeded runs repeat exactly (replays, tests).
#include <cstdint>

namespace gb::Random {

/// Restarts the source from a seed.
void Seed(std::uint64_t seed);
/// A whole number from `min` up to but not including `max`; `min` when the range is empty.
int Range(int min, int max);
/// A real number from `min` to `max`, both included.
float Range(float min, float max);
/// A real number from 0 to 1, both included.
float Value();

}  // namespace gb::Random
