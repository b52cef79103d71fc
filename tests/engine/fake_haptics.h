#pragma once
// A haptics device that keeps every buzz it is asked for.
#include <vector>

#include "engine/haptics.h"

namespace gbtest {

class FakeHaptics : public gb::Haptics {
 public:
  struct Buzzed {
    float seconds, strength;
  };
  std::vector<Buzzed> buzzes;

 protected:
  void Buzz(float seconds, float strength) override { buzzes.push_back({seconds, strength}); }
};

}  // namespace gbtest
