#pragma once
// A phone's buzz for a blow the player should feel, where the desktop shakes the picture (the
// hero hurt, a grenade) and lightly for a kill. The world's Haptics service; the null one
// (the desktop's for now) does nothing.
namespace gb {

class Haptics {
 public:
  virtual ~Haptics() = default;
  /// A buzz of about `seconds` of real time.
  virtual void Pulse(float seconds) = 0;
};

class NullHaptics : public Haptics {
 public:
  void Pulse(float) override {}
};

}  // namespace gb
