/*
 * Reads, writes and plays input scripts, one JSON object a line. ParseInputScript turns text into
 * events in time order and collects an error for each line it drops; FormatScriptEvent does the
 * reverse for one event. ScriptSource keeps the events with an index to the next one, and Pump
 * plays those that are due by the world's unscaled time. Stick and button events go to
 * VirtualInput, taps to UiSystem, and clicks straight to the UiButton found by path.
 */
#include "engine/input/script.h"

#include <fstream>
#include <sstream>

#include "engine/core/json_read.h"
#include "engine/core/text_file.h"
#include "engine/input/virtual_input.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "engine/world.h"

namespace gb {

namespace {

// Script times come from sums of frame times: allow for their rounding.
constexpr double kTimeSlack = 1e-6;

bool ReadPair(const Json& j, Vec2& out) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
    return false;
  out = {j[0].get<float>(), j[1].get<float>()};
  return true;
}

// One line's event; an empty message means it is good.
std::string ReadEvent(const Json& j, ScriptEvent& e) {
  if (!j.is_object())
    return "expected an object, got " + JsonKindName(j);
  auto t = j.find("t");
  if (t == j.end() || !t->is_number() || t->get<double>() < 0)
    return "needs \"t\", the game time in seconds (0 or more)";
  e.t = t->get<double>();
  // Counts the keys besides "t". A line with two kinds overwrites e as the loop goes, but the
  // check after the loop then rejects it, as it does {"t": 1} with none.
  int kinds = 0;
  for (const auto& [key, value] : j.items()) {
    if (key == "t")
      continue;
    ++kinds;
    if (key == "stick" || key == "pointer") {
      e.kind = key == "stick" ? ScriptEvent::Stick : ScriptEvent::Pointer;
      if (!ReadPair(value, e.v))
        return "\"" + key + "\" needs [x, y]";
    } else if (key == "press" || key == "release" || key == "click") {
      e.kind = key == "press"     ? ScriptEvent::Press
               : key == "release" ? ScriptEvent::Release
                                  : ScriptEvent::Click;
      if (!value.is_string() || value.get<std::string>().empty())
        return "\"" + key + "\" needs a name";
      e.name = value.get<std::string>();
      // A click is exempt because its name is an object path, which can only be looked up in the
      // world when the event plays.
      if (e.kind != ScriptEvent::Click && buttons::IndexOf(e.name) < 0)
        return "unknown control '" + e.name + "' (the controls are " + buttons::NameList() + ")";
    } else {
      return "unknown key '" + key + "'";
    }
  }
  if (kinds != 1)
    return "needs exactly one of stick, press, release, click, pointer";
  return {};
}

}  // namespace

std::vector<ScriptEvent> ParseInputScript(std::string_view text, const std::string& file,
                                          std::vector<LoadError>& errors) {
  std::vector<ScriptEvent> events;
  std::istringstream in{std::string(text)};
  std::string line;
  double last = 0;
  // Skipped lines count too, so n matches the line number an editor shows.
  for (int n = 1; std::getline(in, line); ++n) {
    // Counting \r as blank lets empty lines of a file with Windows line ends be skipped.
    const size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#')
      continue;
    const std::string where = "line " + std::to_string(n);
    std::string parseError;
    const std::optional<Json> parsed = ParseJson(line, parseError);
    if (!parsed) {
      // Where in one line it broke says little; how deep it went, more.
      errors.push_back(
          {file, where, parseError.starts_with("not valid JSON") ? "not valid JSON" : parseError});
      continue;
    }
    const Json& j = *parsed;
    ScriptEvent e;
    e.line = n;
    if (std::string err = ReadEvent(j, e); !err.empty()) {
      errors.push_back({file, where, err});
      continue;
    }
    // Pump stops at the first event that is not yet due, so times must not decrease. Equal times
    // are fine. `last` moves only on accepted events: after 2, both 1 and 1.5 are dropped.
    if (e.t < last) {
      errors.push_back({file, where, "time goes back, from " + std::to_string(last)});
      continue;
    }
    last = e.t;
    events.push_back(std::move(e));
  }
  return events;
}

std::string FormatScriptEvent(const ScriptEvent& e) {
  // ordered_json keeps insertion order, so "t" comes first in the line. Stick and pointer floats
  // are stored as doubles, so 0.1f is written as 0.10000000149011612 and reads back as the same
  // float.
  nlohmann::ordered_json j;
  j["t"] = e.t;
  switch (e.kind) {
    case ScriptEvent::Stick:
      j["stick"] = {e.v.x, e.v.y};
      break;
    case ScriptEvent::Pointer:
      j["pointer"] = {e.v.x, e.v.y};
      break;
    case ScriptEvent::Press:
      j["press"] = e.name;
      break;
    case ScriptEvent::Release:
      j["release"] = e.name;
      break;
    case ScriptEvent::Click:
      j["click"] = e.name;
      break;
  }
  return j.dump();
}

bool ScriptSource::Load(const std::string& path, std::vector<LoadError>& errors) {
  std::string error;
  // When reading fails, the events set earlier and the place among them stay as they were.
  const std::optional<std::string> text = ReadTextFile(path, kMaxScriptFileBytes, error);
  if (!text) {
    errors.push_back({path, "", error});
    return false;
  }
  SetEvents(ParseInputScript(*text, path, errors));
  return true;
}

void ScriptSource::SetEvents(std::vector<ScriptEvent> events) {
  m_events = std::move(events);
  // Starts again from the first event. If the world has already run past some times, the next Pump
  // plays all of those at once.
  m_next = 0;
}

void ScriptSource::Pump(World& world) {
  const double now = world.time().unscaledTime;
  // One call can play several events, in script order. The slack lets an event at 0.3 play when
  // the summed frame times come to 0.2999999.
  while (m_next < m_events.size() && m_events[m_next].t <= now + kTimeSlack)
    Play(world, m_events[m_next++]);
}

void ScriptSource::Play(World& world, const ScriptEvent& e) {
  const std::string where = "input script line " + std::to_string(e.line);
  if (e.kind == ScriptEvent::Click) {
    GameObject* obj = world.Find(e.name);
    UiButton* button = obj ? obj->GetComponent<UiButton>() : nullptr;
    // A missing button only logs a warning, and the script goes on with its next event.
    if (!button)
      Log::Warning(where + ": no button at '" + e.name + "'");
    else
      button->Click();
    return;
  }
  if (e.kind == ScriptEvent::Pointer) {
    if (UiSystem* ui = world.service<UiSystem>())
      ui->Tap(ui->ReferenceToScreen(e.v));
    else
      Log::Warning(where + ": there is no interface to tap");
    return;
  }
  VirtualInput* input = world.service<VirtualInput>();
  if (!input) {
    Log::Warning(where + ": there is no virtual input");
    return;
  }
  // Passing `this` as the source keeps the script's holds apart from those of other devices: its
  // release does not free a button that a key still holds.
  if (e.kind == ScriptEvent::Stick)
    input->SetStick(this, e.v);
  else
    input->SetButton(this, e.name, e.kind == ScriptEvent::Press);
}

}  // namespace gb
