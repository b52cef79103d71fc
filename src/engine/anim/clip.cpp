/*
 * Turns JSON clip descriptions into AnimationClip objects and evaluates their tracks at a given
 * time. ParseClip reads the length first, because key and event times are checked against it, then
 * hands the array entries to ParseTrack and ParseEvent. ParseTrack settles the target
 * (ParseProperty) before the keys (ParseKeys), since the target decides which values a key may
 * hold. Errors go to the shared AnimParse with their JSON path, and reading goes on past a broken
 * track or event, so one pass can report several mistakes. KeyAt and Sample rely on what ParseKeys
 * enforces: at least one key, in time order.
 */
#include "engine/anim/clip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflect.h"
#include "engine/field_codec.h"

namespace gb {
namespace {

struct PropertyName {
  const char* name;
  TrackProperty property;
  KeyKind kind;
};
// Matched by exact name. No name here holds a dot, so a "Type.field" property can't collide with
// one.
constexpr PropertyName kProperties[] = {
    {"sprite", TrackProperty::Sprite, KeyKind::Text},
    {"position", TrackProperty::Position, KeyKind::Floats},
    {"scale", TrackProperty::Scale, KeyKind::Floats},
    {"color", TrackProperty::Color, KeyKind::Floats},
    {"alpha", TrackProperty::Alpha, KeyKind::Number},
    {"active", TrackProperty::Active, KeyKind::Bool},
};

bool IsHexColour(const Json& v) {
  return v.is_string() && !v.get_ref<const std::string&>().empty() &&
         v.get_ref<const std::string&>()[0] == '#';
}

// The kind a key value has on a reflected field track; the field's own codec decides later
// whether it fits.
bool KindOfValue(const Json& v, KeyKind& kind, int& count) {
  if (v.is_number())
    return kind = KeyKind::Number, count = 1, true;
  if (v.is_boolean())
    return kind = KeyKind::Bool, count = 1, true;
  // Tested before the plain text case, which would otherwise claim it: "#ff0000" becomes Floats
  // with count 4 and blends, while "idle" becomes Text and steps.
  if (IsHexColour(v))
    return kind = KeyKind::Floats, count = 4, true;
  if (v.is_string())
    return kind = KeyKind::Text, count = 1, true;
  // Only the array's size is looked at here; its elements are checked when ReadKeyValue reads the
  // key.
  if (v.is_array() && v.size() >= 2 && v.size() <= 4)
    return kind = KeyKind::Floats, count = static_cast<int>(v.size()), true;
  return false;
}

// Reads one key value into `key` for a track of `track.kind`.
bool ReadKeyValue(const Json& v, const ClipTrack& track, ClipKey& key, std::string& err) {
  LoadContext none;
  switch (track.kind) {
    case KeyKind::Number:
      return ReadAnimNumber(v, -kMaxContentNumber, key.v[0], err);
    case KeyKind::Bool:
      if (!v.is_boolean())
        return err = "expected true or false, got " + JsonKindName(v), false;
      key.v[0] = v.get<bool>() ? 1.0f : 0.0f;
      return true;
    case KeyKind::Text:
      if (!v.is_string())
        return err = "expected a text, got " + JsonKindName(v), false;
      key.text = v.get<std::string>();
      return true;
    case KeyKind::Floats:
      break;
  }
  // Count is 4 only on a field track whose first key was a hex colour or four numbers. Such a
  // track may mix both spellings, as either one fills v[0] to v[3].
  if (track.target == TrackProperty::Color || (track.count == 4 && IsHexColour(v))) {
    Color c;
    if (!FieldCodec<Color>::Read(v, c, none, err))
      return false;
    key.v[0] = c.r, key.v[1] = c.g, key.v[2] = c.b, key.v[3] = c.a;
    return true;
  }
  if (track.target == TrackProperty::Scale)
    key.v[2] = 1;  // [x, y] leaves the depth scale alone
  // A field track fixes its size with the first key: after [1, 2, 3] a later [1, 2] is refused, so
  // Sample never blends keys of different sizes. Position and scale take two or three numbers in
  // any key.
  const int min = track.target == TrackProperty::Field ? track.count : 2;
  const int max = track.target == TrackProperty::Field ? track.count : 3;
  return ReadFloats(v, key.v, min, max, err);
}

// Fills in the target and, for the built-in properties, the kind. A field track leaves with its
// reflected type and field set but its kind and count still open; ParseKeys takes those from the
// first key.
bool ParseProperty(const Json& j, const std::string& path, const AnimParse& parse,
                   ClipTrack& track) {
  auto prop = j.find("property");
  if (prop == j.end() || !prop->is_string()) {
    parse.Error(path,
                "missing \"property\" (sprite, position, scale, color, alpha, active or "
                "Component.field)");
    return false;
  }
  track.property = prop->get<std::string>();
  for (const PropertyName& p : kProperties) {
    if (track.property == p.name) {
      track.target = p.property;
      track.kind = p.kind;
      return true;
    }
  }
  // Splits at the first dot: "Image.fillAmount" gives type "Image" and field "fillAmount". Any
  // later dot stays in the field name.
  const size_t dot = track.property.find('.');
  if (dot == std::string::npos) {
    parse.Error(path, "unknown property '" + track.property + "'");
    return false;
  }
  const std::string typeName = track.property.substr(0, dot);
  const std::string fieldName = track.property.substr(dot + 1);
  track.target = TrackProperty::Field;
  track.type = TypeRegistry::Get().Find(typeName);
  if (!track.type) {
    parse.Error(path, "no component type '" + typeName + "'");
    return false;
  }
  track.field = track.type->FindField(fieldName);
  if (!track.field) {
    parse.Error(path, "component type '" + typeName + "' has no field '" + fieldName + "'");
    return false;
  }
  return true;
}

// Needs the target from ParseProperty. A bad key is reported and the loop moves on, but the result
// is then false; true means that every entry was stored, so the track has at least one key.
bool ParseKeys(const Json& j, const std::string& path, const AnimParse& parse, float length,
               ClipTrack& track) {
  auto keys = j.find("keys");
  if (keys == j.end() || !keys->is_array() || keys->empty()) {
    parse.Error(path, "missing \"keys\" (an array of [time, value])");
    return false;
  }
  bool ok = true;
  for (size_t i = 0; i < keys->size(); ++i) {
    const Json& k = (*keys)[i];
    const std::string at = path + ".keys[" + std::to_string(i) + "]";
    if (!k.is_array() || k.size() != 2 || !k[0].is_number()) {
      parse.Error(at, "expected [time, value]");
      ok = false;
      continue;
    }
    // The first key decides the kind of a field track. Without a kind the later keys can't be
    // judged, so this failure ends the loop instead of skipping one key.
    if (track.target == TrackProperty::Field && i == 0 &&
        !KindOfValue(k[1], track.kind, track.count)) {
      parse.Error(at, "expected a number, a flag, a text or an array of 2 to 4 numbers");
      return false;
    }
    ClipKey key;
    std::string err;
    if (!ReadAnimNumber(k[0], 0, key.time, err)) {
      parse.Error(at, "time: " + err);
      ok = false;
      continue;
    }
    if (!ReadKeyValue(k[1], track, key, err)) {
      parse.Error(at, err);
      ok = false;
      continue;
    }
    // Both ends are allowed. Time and length went through the same cast to float, so a key written
    // with the same number as the length passes.
    if (key.time < 0 || key.time > length) {
      parse.Error(at, "time " + k[0].dump() + " is outside the clip (0 to its length)");
      ok = false;
    } else if (!track.keys.empty() && key.time < track.keys.back().time) {
      parse.Error(at, "keys must be in time order");
      ok = false;
    }
    // Stored even after a range or order error, so that the next key is compared with its real
    // neighbour; `ok` is already false by then. Equal times pass the order check, which allows a
    // sudden jump between two blended keys.
    track.keys.push_back(std::move(key));
  }
  return ok;
}

bool ParseTrack(const Json& j, const std::string& path, const AnimParse& parse, float length,
                ClipTrack& track) {
  if (!j.is_object()) {
    parse.Error(path, "expected a track object");
    return false;
  }
  if (auto p = j.find("path"); p != j.end()) {
    if (!p->is_string()) {
      parse.Error(path + ".path", "expected a child path");
      return false;
    }
    track.path = p->get<std::string>();
  }
  // Must come before the two steps below: the "active" check reads the target and ParseKeys reads
  // target and kind.
  if (!ParseProperty(j, path, parse, track))
    return false;
  if (track.target == TrackProperty::Active && track.path.empty()) {
    // The animator would switch itself off with its object and never switch back on.
    parse.Error(path, "an \"active\" track needs the path of a child object");
    return false;
  }
  return ParseKeys(j, path, parse, length, track);
}

bool ParseEvent(const Json& j, const std::string& path, const AnimParse& parse, float length,
                ClipEvent& event) {
  if (!j.is_object() || !j.contains("time") || !j["time"].is_number() || !j.contains("message") ||
      !j["message"].is_string()) {
    parse.Error(path, "an event needs \"time\" (seconds) and \"message\" (a message name)");
    return false;
  }
  std::string err;
  if (!ReadAnimNumber(j["time"], 0, event.time, err)) {
    parse.Error(path + ".time", err);
    return false;
  }
  event.message = j["message"].get<std::string>();
  if (event.time > length) {
    parse.Error(path, "time " + j["time"].dump() + " is outside the clip (0 to its length)");
    return false;
  }
  // Counting the arguments first means the order of the branches below can't silently prefer one:
  // "int" together with "string" gives 2 and is refused. With none of them, `arg` keeps its
  // default Value.
  const int args = static_cast<int>(j.contains("int")) + static_cast<int>(j.contains("float")) +
                   static_cast<int>(j.contains("string"));
  if (args > 1) {
    parse.Error(path, "an event takes one argument at most (int, float or string)");
    return false;
  }
  if (auto a = j.find("int"); a != j.end()) {
    int value = 0;
    if (!ReadWholeNumber(*a, value, err))
      return parse.Error(path + ".int", err), false;
    event.arg = value;
  } else if (auto f = j.find("float"); f != j.end()) {
    float value = 0;
    if (!ReadAnimNumber(*f, -kMaxContentNumber, value, err))
      return parse.Error(path + ".float", err), false;
    event.arg = value;
  } else if (auto s = j.find("string"); s != j.end()) {
    if (!s->is_string())
      return parse.Error(path + ".string", "expected a text"), false;
    event.arg = s->get<std::string>();
  }
  return true;
}

}  // namespace

// Checks the value as a double and narrows it only afterwards, so 1e300 is refused before the cast
// to float. NaN needs the isfinite test because it fails both comparisons. On failure `out` is
// untouched and keeps the caller's default.
bool ReadAnimNumber(const Json& j, double least, float& out, std::string& err) {
  if (!j.is_number())
    return err = "expected a number, got " + JsonKindName(j), false;
  const double v = j.get<double>();
  if (!std::isfinite(v) || v < least || v > kMaxContentNumber) {
    // Prints `least` as a whole number; a fractional limit would lose its fraction in the message.
    err = "expected a number from " + std::to_string(static_cast<long long>(least)) +
          " to 1000000, got " + j.dump();
    return false;
  }
  out = static_cast<float>(v);
  return true;
}

// Finds the first key later than `time` and steps back one. With keys at 0, 1, 1 and 2, time 1
// gives the second key at 1. The keys must not be empty, and the reference lasts only as long as
// the key vector is unchanged.
const ClipKey& ClipTrack::KeyAt(float time) const {
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const ClipKey& k) { return t < k.time; });
  return next == keys.begin() ? keys.front() : *(next - 1);
}

ClipKey ClipTrack::Sample(float time) const {
  // First key later than `time`; keys are few, and sorted.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const ClipKey& k) { return t < k.time; });
  // Nothing lies at or before `time`, so the first key holds and there is no earlier one to step
  // back to.
  if (next == keys.begin())
    return keys.front();
  const ClipKey& before = *(next - 1);
  // The end test also guards the blend below, which reads `next`.
  if (next == keys.end() || kind == KeyKind::Text || kind == KeyKind::Bool)
    return before;
  // `before` is at or before `time` and `next` is after it, so the fraction runs from 0 to 1. Keys
  // of 10 at 1 s and 20 at 3 s, sampled at 1.5 s, give 0.5 / 2 = 0.25 and so 12.5.
  const float span = next->time - before.time;
  const float f = span > 0 ? (time - before.time) / span : 1.0f;
  ClipKey out = before;
  // Blends all four slots whatever the count: a slot that is equal in both keys, such as an unused
  // 0, comes out unchanged.
  for (int i = 0; i < 4; ++i)
    out.v[i] = before.v[i] + (next->v[i] - before.v[i]) * f;
  return out;
}

// Adds to `out` without clearing it, so pass a fresh clip. The name is left to the caller. On
// false, `out` may be partly filled.
bool ParseClip(const Json& j, const std::string& path, const AnimParse& parse, AnimationClip& out) {
  if (!j.is_object()) {
    parse.Error(path, "expected a clip object");
    return false;
  }
  auto length = j.find("length");
  if (length == j.end()) {
    parse.Error(path, "missing \"length\" (seconds, 0 or more)");
    return false;
  }
  if (std::string err; !ReadAnimNumber(*length, 0, out.length, err)) {
    parse.Error(path + ".length", err);
    return false;
  }
  if (auto loop = j.find("loop"); loop != j.end()) {
    if (!loop->is_boolean())
      return parse.Error(path + ".loop", "expected true or false"), false;
    out.loop = loop->get<bool>();
  }
  // A length of 0 is fine without looping: it makes a single pose, with its keys and events all at
  // time 0.
  if (out.loop && out.length <= 0) {
    parse.Error(path, "a looping clip needs a length above 0");
    return false;
  }
  bool ok = true;
  if (auto tracks = j.find("tracks"); tracks != j.end()) {
    if (!tracks->is_array())
      return parse.Error(path + ".tracks", "expected an array of tracks"), false;
    // A broken track is left out, yet the remaining tracks and the events are still read for their
    // own errors.
    for (size_t i = 0; i < tracks->size(); ++i) {
      ClipTrack track;
      if (ParseTrack((*tracks)[i], path + ".tracks[" + std::to_string(i) + "]", parse, out.length,
                     track))
        out.tracks.push_back(std::move(track));
      else
        ok = false;
    }
  }
  if (auto events = j.find("events"); events != j.end()) {
    if (!events->is_array())
      return parse.Error(path + ".events", "expected an array of events"), false;
    for (size_t i = 0; i < events->size(); ++i) {
      ClipEvent event;
      if (ParseEvent((*events)[i], path + ".events[" + std::to_string(i) + "]", parse, out.length,
                     event))
        out.events.push_back(std::move(event));
      else
        ok = false;
    }
    // Unlike keys, events may stand in any order in the file. A at 0.5, B at 0.2 and C at 0.5
    // become B, A, C; a plain sort could swap A and C.
    std::stable_sort(out.events.begin(), out.events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  }
  return ok;
}

}  // namespace gb
