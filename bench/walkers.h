#pragma once
// The walkers workload: N walking fighters that probe the ground and cast rays, M flying shots
// that hit them. Run once on the engine's own path and once on Box2D alone, written directly.
#include <cstdint>
#include <random>

namespace walkers {

inline constexpr float kFrame = 1.0f / 60;
inline constexpr float kTick = 0.02f;
inline constexpr int kWarmFrames = 120;
inline constexpr int kTimedFrames = 3000;
inline constexpr float kLevelWidth = 400;
inline constexpr float kWalkSpeed = 3;
inline constexpr float kShotSpeed = 12;
inline constexpr float kGravity = 20;

struct Result {
  double msPerFrame = 0;
  long hits = 0;
};

/// Walker i's spawn: feet on the ground, spread evenly, even ones facing right.
inline float WalkerX(int i, int n) {
  return 2 + (i + 0.5f) * (kLevelWidth - 4) / n;
}
inline float Facing(int i) {
  return i % 2 == 0 ? 1.0f : -1.0f;
}

/// The random stream of one shot: one number per respawn.
class ShotStream {
 public:
  explicit ShotStream(int j = 0) : m_rng(12345u + static_cast<unsigned>(j)) {}
  float NextX() { return std::uniform_real_distribution<float>(1, kLevelWidth - 1)(m_rng); }

 private:
  std::mt19937 m_rng;
};

/// The level's 20 platforms: centre x, top y.
inline float PlatformX(int k) {
  return 10 + 20.0f * k;
}
inline float PlatformTop(int k) {
  return 3 + 1.5f * (k % 5);
}
inline constexpr int kPlatforms = 20;

Result RunEngine(int n, int m);
Result RunBox2D(int n, int m);

}  // namespace walkers
