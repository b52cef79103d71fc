#pragma once
// The figures of a match's mix, second by second: how loud the music and the effects are, and
// how often the limiter had to work.
#include <string>
#include <vector>

#include "engine/audio/mixer.h"

struct MixSecond {
  double music = 0, effects = 0, out = 0;  // RMS, 0 to 1 (effects with the interface)
  bool limited = false;
};

class MixReport {
 public:
  /// One block of the mix and what the mixer did making it.
  void Add(const gb::MixStats& stats);
  /// The figures: levels of the music and the effects, the busiest second, the limiter.
  std::string Summary() const;
  const std::vector<MixSecond>& seconds() const { return m_seconds; }

 private:
  void Close();

  gb::MixStats m_open;  // the second being summed
  std::vector<MixSecond> m_seconds;
};
