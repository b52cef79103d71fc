/*
 * Writes game events as one JSON object per line to an optional file and hands the same events to
 * every living TraceCapture. Both outputs share one static state, and TraceEvent returns early
 * when neither is in use.
 */
#include "engine/trace.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>

#include "engine/world.h"

namespace gb {
namespace {

struct TraceState {
  std::unique_ptr<std::ofstream> file;
  std::vector<TraceCapture*> captures;
};

TraceState& State() {
  static TraceState state;
  return state;
}

}  // namespace

bool Trace::On() {
  const TraceState& s = State();
  return s.file || !s.captures.empty();
}

bool Trace::SetFile(const std::string& path) {
  TraceState& s = State();
  // The old file closes first, so an empty path turns file output off and a failed open leaves
  // none.
  s.file.reset();
  if (path.empty())
    return true;
  auto file = std::make_unique<std::ofstream>(path, std::ios::trunc);
  if (!*file)
    return false;
  s.file = std::move(file);
  return true;
}

void TraceEvent(const World& world, std::string_view kind, Json fields) {
  TraceState& s = State();
  if (!s.file && s.captures.empty())
    return;
  Json common = Json::object();
  // Tenths of a millisecond: finer than a frame, and short lines.
  common["t"] = std::round(world.time().time * 1e4) / 1e4;
  common["rt"] = std::round(world.time().unscaledTime * 1e4) / 1e4;
  common["kind"] = kind;
  if (s.file) {
    // The common keys lead the line, so that it reads "t, rt, kind, ..." in any viewer.
    std::string text = "{\"t\":" + common["t"].dump() + ",\"rt\":" + common["rt"].dump() +
                       ",\"kind\":" + common["kind"].dump();
    // Dropping the opening brace joins the fields to the common keys: {"name":"A"} adds
    // ,"name":"A"} and so closes the line too.
    if (fields.is_object() && !fields.empty())
      text += "," + fields.dump().substr(1);
    else
      text += "}";
    *s.file << text << "\n";
    s.file->flush();
  }
  if (fields.is_object())
    common.update(fields);
  for (TraceCapture* capture : s.captures)
    capture->m_lines.push_back(common);
}

TraceCapture::TraceCapture() {
  // The list holds this object's address until the destructor takes it out, so a capture has to
  // stay where it was built.
  State().captures.push_back(this);
}

TraceCapture::~TraceCapture() {
  std::erase(State().captures, this);
}

std::vector<Json> TraceCapture::Of(std::string_view kind) const {
  std::vector<Json> out;
  for (const Json& line : m_lines)
    if (line.value("kind", "") == kind)
      out.push_back(line);
  return out;
}

}  // namespace gb
