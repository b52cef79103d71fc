#pragma once
// Input scripts: the virtual controls as JSON lines, for the headless runner, --replay and
// tests. One event a line, each with "t" in seconds since the run began (real time, which a pause
// does not stop) and one of
//   {"t": 1.5, "stick": [1, 0]}        joystick vector, x right and y up, -1..1
//   {"t": 1.5, "press": "Jump"}        a button goes down
//   {"t": 1.6, "release": "Jump"}      and up
//   {"t": 2.0, "click": "Canvas/Pause"} a click on the button at that object path
//   {"t": 3.0, "pointer": [640, 360]}  a tap of the primary pointer, in reference pixels
//                                      from the top-left corner, y downward
// Blank lines and lines starting with '#' are skipped. Times never go back.
#include <string>
#include <string_view>
#include <vector>

#include "engine/content.h"
#include "engine/core/math.h"

namespace gb {

class World;

struct ScriptEvent {
  enum Kind { Stick, Press, Release, Click, Pointer };
  double t = 0;
  Kind kind = Press;
  std::string name;  // Press, Release: the button; Click: the object path
  Vec2 v;            // Stick, Pointer
  int line = 0;
};

/// Parses a script; every bad line adds an error naming `file` and the line, and is left out.
std::vector<ScriptEvent> ParseInputScript(std::string_view text, const std::string& file,
                                          std::vector<LoadError>& errors);
/// One event as a line of the format, without the line end.
std::string FormatScriptEvent(const ScriptEvent& event);

/// Plays a script into the world's VirtualInput and UiSystem services. Buttons a script holds
/// at its end stay held.
class ScriptSource {
 public:
  /// Reads a script file; false (with errors) when it cannot be read. Bad lines are errors
  /// too, but the good ones still play.
  bool Load(const std::string& path, std::vector<LoadError>& errors);
  void SetEvents(std::vector<ScriptEvent> events);

  /// Feeds every event whose time has come (t at most the real time the world has run), in order.
  /// Call it before each frame.
  void Pump(World& world);
  bool finished() const { return m_next >= m_events.size(); }

 private:
  void Play(World& world, const ScriptEvent& e);
  std::vector<ScriptEvent> m_events;
  size_t m_next = 0;
};

}  // namespace gb
