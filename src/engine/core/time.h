#pragma once
// Game time of the running world. Game time is real time times the time scale; at scale 0 it
// stands still, and so do physics ticks, routine waits and invokes.

namespace gb {

struct Time {
  /// Seconds of game time of this frame; inside a physics tick, the fixed step.
  float deltaTime = 0;
  /// Seconds of real time of this frame, before the time scale.
  float unscaledDeltaTime = 0;
  /// Seconds of game time per physics tick.
  float fixedDeltaTime = 0.02f;
  /// Multiplies real time; 0 freezes the game, 1 is normal speed.
  float timeScale = 1;
  /// A frame longer than this (in seconds of real time) counts as this long, so a stall does
  /// not make a burst of physics ticks.
  float maximumDeltaTime = 1.0f / 3.0f;
  /// Physics ticks one frame may run at most, whatever the step: a tiny step set by code
  /// slows the game down instead of hanging it.
  int maximumPhysicsTicks = 100;
  /// Seconds of game time since the world began.
  double time = 0;
  /// Seconds of real time since the world began.
  double unscaledTime = 0;
  /// Frames run so far; the first frame is frame 1.
  long frameCount = 0;
  /// Physics ticks run in the last frame (debug overlay).
  int physicsTicksThisFrame = 0;
  /// Share of a fixed step that the frames have gathered since the last physics tick, 0 to 1:
  /// drawing places moving bodies this far between their last two tick states.
  float physicsFraction = 0;
};

}  // namespace gb
