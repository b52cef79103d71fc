#pragma once
// The desktop's buzz: the rumble of the game pad the player plays with (SDL's game controller
// rumble). No pad in use, or one without motors: nothing.
#include "engine/haptics.h"

namespace gb {

class GamepadSource;

class PadRumble : public Haptics {
 public:
  /// `pads` must outlive this (the window's devices; the window puts a null device in first).
  explicit PadRumble(const GamepadSource& pads) : m_pads(pads) {}

 protected:
  void Buzz(float seconds, float strength) override;

 private:
  const GamepadSource& m_pads;
};

}  // namespace gb
