#pragma once
// The trace: one JSON object a line for each notable game event, for testers and tests.
// Every line carries the game time "t", the real time "rt" (seconds since the world began)
// and a "kind"; the rest are the kind's own fields. Any part of the game adds a kind with one
// call:
//
//   gb::TraceEvent(world(), "spawn", {{"name", "Spawn2Gate3"}, {"point", nullptr}});
//
// Nothing is built or written while no trace is on (no --trace and no TraceCapture).
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace gb {

class World;
using Json = nlohmann::json;

/// Writes one trace line about `world`. `fields` is a JSON object (or null for none).
void TraceEvent(const World& world, std::string_view kind, Json fields = nullptr);

namespace Trace {
/// True while a trace file is open or a capture lives: callers may skip building fields.
bool On();
/// Sends every trace line to a file (truncated); empty path: none. False when it cannot be
/// opened.
bool SetFile(const std::string& path);
}  // namespace Trace

/// Collects every trace line written while it lives (tests).
class TraceCapture {
 public:
  TraceCapture();
  ~TraceCapture();
  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;

  const std::vector<Json>& lines() const { return m_lines; }
  /// The lines of one kind, in order.
  std::vector<Json> Of(std::string_view kind) const;

 private:
  friend void TraceEvent(const World&, std::string_view, Json);
  std::vector<Json> m_lines;
};

}  // namespace gb
