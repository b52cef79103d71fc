// Reading sound files into tones. Every problem is reported with its place in the file, and
// parsing goes on so one run of the content check lists them all.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <sstream>

#include "engine/audio/synth.h"
#include "engine/field_codec.h"

namespace gb {

namespace {

// ReadToken compares this with the depth of the text it is reading, so a pattern that includes
// itself ends in an error instead of endless recursion.
constexpr int kMaxPatternDepth = 8;
// Longer sounds are almost surely a typo in a tempo or length, and would eat memory.
constexpr double kMaxSeconds = 600;

// The top level has an empty path, so its keys get no leading slash: "" and "tempo" give "tempo",
// "layers/0" and "duty" give "layers/0/duty".
std::string Join(const std::string& path, const std::string& key) {
  return path.empty() ? key : path + "/" + key;
}

// Checks and converts single values. A bad value is reported and replaced by a usable one, so the
// callers can read on without testing each result; ok() tells at the end whether anything failed.
class Reader {
 public:
  // The error list is kept by reference and must outlive the reader.
  Reader(const std::string& file, std::vector<LoadError>& errors)
      : m_file(file), m_errors(errors) {}

  // Clears m_ok as well as adding to the list, since the caller's list may already hold errors
  // when reading starts.
  void Error(const std::string& path, const std::string& message) {
    m_errors.push_back({m_file, path, message});
    m_ok = false;
  }
  bool ok() const { return m_ok; }

  /// A misspelt key would be left out without a word ("volum" plays at full volume).
  void OnlyKeys(const Json& obj, const std::string& path,
                std::initializer_list<std::string_view> keys) {
    // The wrong kind of value is left for the caller to report.
    if (!obj.is_object())
      return;
    for (const auto& [key, value] : obj.items())
      if (std::find(keys.begin(), keys.end(), key) == keys.end())
        Error(Join(path, key), "unknown key '" + key + "'");
  }

  /// A number in [lo, hi]; `fallback` when the key is absent.
  float Number(const Json& obj, const std::string& key, const std::string& path, float fallback,
               float lo, float hi) {
    auto it = obj.find(key);
    // An absent key is no error here; callers that require one test for it themselves.
    if (it == obj.end())
      return fallback;
    if (!it->is_number()) {
      Error(Join(path, key), "expected a number, got " + JsonKindName(*it));
      return fallback;
    }
    // Compared as float, like the limits: a "duty" of 0.95 becomes the same float as 0.95f and
    // passes, while as a double it would lie just above that limit.
    const float v = it->get<float>();
    // Written as a negated "inside" test so that a NaN would be refused too.
    if (!(v >= lo && v <= hi)) {
      std::ostringstream s;
      s << "expected a number from " << lo << " to " << hi << ", got " << v;
      Error(Join(path, key), s.str());
      return fallback;
    }
    return v;
  }

  /// A pitch: a number of Hz or a note name.
  float Pitch(const Json& value, const std::string& path) {
    if (value.is_number()) {
      const float hz = value.get<float>();
      if (hz >= 10 && hz <= 20000)
        return hz;
      Error(path, "expected a pitch from 10 to 20000 Hz");
      // Any positive pitch will do once the error is noted; zero would break the toHz / fromHz
      // ratio in rendering.
      return 440;
    }
    if (value.is_string()) {
      const std::string& name = value.get_ref<const std::string&>();
      // Needs no range test: the names NoteFrequency accepts run from "Cb0", about 15.4 Hz, to
      // "B#9", about 16744 Hz.
      const float hz = NoteFrequency(name);
      if (hz > 0)
        return hz;
      Error(path, std::string("'").append(name).append(
                      "' is not a note (like \"C4\", \"F#3\", \"Bb5\")"));
      return 440;
    }
    Error(path, "expected a pitch in Hz or a note name, got " + JsonKindName(value));
    return 440;
  }

  // Shared by effect layers and music tracks, which use the same four keys for their timbre. It
  // does not look for unknown keys in `obj`, because the two callers allow different ones beside
  // these.
  Voice ReadVoice(const Json& obj, const std::string& path) {
    Voice v;
    auto wave = obj.find("wave");
    if (wave == obj.end() || !wave->is_string()) {
      Error(path + "/wave", "expected \"square\", \"triangle\", \"saw\", \"sine\" or \"noise\"");
    } else {
      static const std::map<std::string, Wave, std::less<>> kWaves = {{"square", Wave::Square},
                                                                      {"triangle", Wave::Triangle},
                                                                      {"saw", Wave::Saw},
                                                                      {"sine", Wave::Sine},
                                                                      {"noise", Wave::Noise}};
      auto it = kWaves.find(wave->get<std::string>());
      if (it == kWaves.end())
        Error(path + "/wave", "unknown wave '" + wave->get<std::string>() +
                                  "': use square, triangle, saw, sine or noise");
      else
        v.wave = it->second;
    }
    v.duty = Number(obj, "duty", path, 0.5f, 0.05f, 0.95f);
    v.volume = Number(obj, "volume", path, 1, 0, 4);
    // The envelope is optional, and so is each key in it: what is left out keeps the default that
    // Envelope gives it.
    if (auto env = obj.find("envelope"); env != obj.end()) {
      const std::string ep = path + "/envelope";
      if (!env->is_object()) {
        Error(ep, "expected an object with attack, decay, sustain and release");
      } else {
        OnlyKeys(*env, ep, {"attack", "decay", "sustain", "release"});
        v.envelope.attack = Number(*env, "attack", ep, v.envelope.attack, 0, 10);
        v.envelope.decay = Number(*env, "decay", ep, v.envelope.decay, 0, 10);
        v.envelope.sustain = Number(*env, "sustain", ep, v.envelope.sustain, 0, 1);
        v.envelope.release = Number(*env, "release", ep, v.envelope.release, 0, 10);
      }
    }
    return v;
  }

 private:
  std::string m_file;
  std::vector<LoadError>& m_errors;
  bool m_ok = true;
};

// --- effects: layers of sweeps in seconds

void ReadEffect(Reader& r, const Json& data, Sound& out) {
  // ParseSound has made sure that the key exists, so the result of find can be used unchecked.
  const Json& layers = *data.find("layers");
  if (!layers.is_array() || layers.empty()) {
    r.Error("layers", "expected a non-empty array of layers");
    return;
  }
  // Each layer becomes a part of its own with a single tone, so layers can overlap freely and
  // differ in voice.
  for (size_t i = 0; i < layers.size(); ++i) {
    const std::string path = "layers/" + std::to_string(i);
    const Json& layer = layers[i];
    if (!layer.is_object()) {
      r.Error(path, "expected an object");
      continue;
    }
    r.OnlyKeys(layer, path,
               {"wave", "duty", "volume", "envelope", "start", "length", "from", "to"});
    SoundPart part;
    part.voice = r.ReadVoice(layer, path);
    Tone tone;
    tone.start = r.Number(layer, "start", path, 0, 0, kMaxSeconds);
    // The fallback of 0 lies below the allowed range and is only seen when the key is missing or
    // bad, both of which are errors.
    tone.hold = r.Number(layer, "length", path, 0, 0.001f, kMaxSeconds);
    if (!layer.contains("length"))
      r.Error(path + "/length", "missing: seconds the layer is held");
    if (auto from = layer.find("from"); from != layer.end())
      tone.fromHz = r.Pitch(*from, path + "/from");
    else
      r.Error(path + "/from", "missing: the starting pitch");
    // Without a "to" the pitch stays level, as both ends of the sweep are equal.
    tone.toHz = tone.fromHz;
    if (auto to = layer.find("to"); to != layer.end())
      tone.toHz = r.Pitch(*to, path + "/to");
    part.tones.push_back(tone);
    // The sound lasts until its latest layer has faded out: start 0.1, length 0.2 and release 0.05
    // end at 0.35 s. The release counts for looping effects too, so their tails do not wrap.
    out.length = std::max(out.length, tone.start + tone.hold + part.voice.envelope.release);
    out.parts.push_back(std::move(part));
  }
}

// --- music: tracks of notes in beats

struct Track {
  // Settings and the running position of one track. Patterns are read with the same object, so
  // they take on the step, gate and slide of the track that names them.
  double secondsPerBeat = 0.5;
  double step = 1;    // beats of a note written without a length
  double gate = 0.9;  // share of a note's length it is held before release
  double slide = 0;   // semitones each note slides over its held time
  double beat = 0;    // where the next note starts
  // Points into the parsed file and is null when that has no usable "patterns" object.
  const Json* patterns = nullptr;
};

// Declared ahead because ReadToken and ReadNotes call each other to expand patterns.
void ReadNotes(Reader& r, Track& t, const std::string& text, const std::string& path, int depth,
               SoundPart& part);

// Handles one word of a note text: "@name" expands a pattern in place, anything else is a note or
// a rest that moves t.beat on.
void ReadToken(Reader& r, Track& t, const std::string& token, const std::string& path, int depth,
               SoundPart& part) {
  // The stream extraction in ReadNotes yields no empty tokens, so the first character exists.
  if (token[0] == '@') {
    const std::string name = token.substr(1);
    const Json* pattern = nullptr;
    if (t.patterns && t.patterns->contains(name))
      pattern = &(*t.patterns)[name];
    if (!pattern || !pattern->is_string()) {
      r.Error(path, "no pattern '" + name + "' in \"patterns\"");
      return;
    }
    // A track's own text has depth 0 and each pattern adds one, so patterns may nest eight deep
    // and a ninth is refused.
    if (depth >= kMaxPatternDepth) {
      r.Error(path, "patterns nest deeper than " + std::to_string(kMaxPatternDepth) +
                        " levels (does '" + name + "' include itself?)");
      return;
    }
    // Errors inside the pattern are reported under its own path, where the text has to be mended.
    // The beat carries on through `t`, so the notes after the pattern follow its last one.
    ReadNotes(r, t, pattern->get<std::string>(), "patterns/" + name, depth + 1, part);
    return;
  }
  // NAME[:beats[:volume]]
  std::vector<std::string> fields;
  std::stringstream s(token);
  for (std::string f; std::getline(s, f, ':');)
    fields.push_back(f);
  double beats = t.step;
  float volume = 1;
  char* end = nullptr;
  // A token such as ":2" gives an empty first field and is refused here.
  if (fields.size() > 3 || fields.empty() || fields[0].empty()) {
    r.Error(path, "'" + token + "' is not NOTE, NOTE:BEATS or NOTE:BEATS:VOLUME");
    return;
  }
  if (fields.size() >= 2) {
    beats = std::strtod(fields[1].c_str(), &end);
    // *end is not zero when text is left over, as in "2x". An empty field reads as 0 and fails the
    // range test, as does NaN.
    if (*end || !(beats > 0 && beats <= 1024)) {
      r.Error(path, "'" + token + "': the length must be a positive number of beats");
      return;
    }
  }
  if (fields.size() == 3) {
    volume = std::strtof(fields[2].c_str(), &end);
    if (*end || !(volume >= 0 && volume <= 4)) {
      r.Error(path, "'" + token + "': the volume must be a number from 0 to 4");
      return;
    }
  }
  const std::string& name = fields[0];
  // "r" is a rest: it adds no tone but still takes up its beats below.
  if (name != "r") {
    const float hz = NoteFrequency(name);
    if (hz <= 0) {
      r.Error(path, "'" + name + "' is not a note (like \"C4\", \"F#3\", \"Bb5\") or \"r\"");
    } else {
      Tone tone;
      // At 120 beats a minute a beat is 0.5 s, so "C4:2" on beat 4 with gate 0.9 starts at 2 s, is
      // held for 0.9 s, and leaves the next note on beat 6.
      tone.start = t.beat * t.secondsPerBeat;
      tone.hold = beats * t.gate * t.secondsPerBeat;
      tone.fromHz = hz;
      // Twelve semitones double the pitch: a slide of 12 takes 440 Hz to 880, one of -12 takes it
      // to 220.
      tone.toHz = static_cast<float>(hz * std::pow(2.0, t.slide / 12));
      tone.volume = volume;
      part.tones.push_back(tone);
    }
  }
  // Also reached after an unknown note name, so the notes that follow keep their places and the
  // track's length stays right.
  t.beat += beats;
}

void ReadNotes(Reader& r, Track& t, const std::string& text, const std::string& path, int depth,
               SoundPart& part) {
  std::stringstream s(text);
  for (std::string token; s >> token;) {
    if (token == "|")  // bar lines are for the reader
      continue;
    ReadToken(r, t, token, path, depth, part);
  }
}

void ReadMusic(Reader& r, const Json& data, Sound& out) {
  // The range keeps the tempo above zero, which the divisions by it below rely on; a missing one
  // reads as 120 and is reported next.
  const float tempo = r.Number(data, "tempo", "", 120, 20, 400);
  if (!data.contains("tempo"))
    r.Error("tempo", "missing: beats per minute");
  const Json* patterns = nullptr;
  if (auto it = data.find("patterns"); it != data.end()) {
    if (it->is_object())
      patterns = &*it;
    else
      r.Error("patterns", "expected an object of named note texts");
  }
  const Json& tracks = *data.find("tracks");
  if (!tracks.is_array() || tracks.empty()) {
    r.Error("tracks", "expected a non-empty array of tracks");
    return;
  }
  // `longest` is in beats and `tail` in seconds; the first sets the musical length, the second
  // tells when the last release has died away.
  double longest = 0;
  double tail = 0;
  for (size_t i = 0; i < tracks.size(); ++i) {
    const std::string path = "tracks/" + std::to_string(i);
    const Json& track = tracks[i];
    if (!track.is_object()) {
      r.Error(path, "expected an object");
      continue;
    }
    r.OnlyKeys(track, path,
               {"wave", "duty", "volume", "envelope", "step", "gate", "slide", "notes"});
    SoundPart part;
    part.voice = r.ReadVoice(track, path);
    Track t;
    t.secondsPerBeat = 60.0 / tempo;
    t.step = r.Number(track, "step", path, 1, 0.0625f, 64);
    t.gate = r.Number(track, "gate", path, 0.9f, 0.05f, 1);
    t.slide = r.Number(track, "slide", path, 0, -96, 96);
    t.patterns = patterns;
    // Stands for missing notes: it is neither a string nor an array, so it falls through to the
    // error below.
    static const Json kNone;
    auto found = track.find("notes");
    const Json& notes = found == track.end() ? kNone : *found;
    if (notes.is_string()) {
      ReadNotes(r, t, notes.get<std::string>(), path + "/notes", 0, part);
    } else if (notes.is_array()) {
      // All texts share `t`, so an array plays as one long text, each entry starting on the beat
      // where the one before stopped.
      for (size_t k = 0; k < notes.size(); ++k) {
        const std::string lp = path + "/notes/" + std::to_string(k);
        if (notes[k].is_string())
          ReadNotes(r, t, notes[k].get<std::string>(), lp, 0, part);
        else
          r.Error(lp, "expected a text of notes");
      }
    } else {
      r.Error(path + "/notes", "expected a text of notes, or an array of them");
    }
    longest = std::max(longest, t.beat);
    if (!part.tones.empty()) {
      // The last tone also ends last: the gate is at most 1, so each hold is over by the time the
      // next note starts, and the whole part has one release.
      const Tone& last = part.tones.back();
      tail = std::max(tail, last.start + last.hold + part.voice.envelope.release);
    }
    out.parts.push_back(std::move(part));
  }
  double beats = longest;
  if (data.contains("beats")) {
    // "beats" can lengthen the sound with silence at the end, but not cut a track short.
    beats = r.Number(data, "beats", "", static_cast<float>(longest), 0.25f, 100000);
    // The small margin forgives rounding in a sum of many fractional beats.
    if (longest > beats + 1e-9)
      r.Error("beats", "a track runs " + std::to_string(longest) +
                           " beats, longer than the sound's " + std::to_string(beats));
  }
  // 16 beats at tempo 120 last 8 s.
  out.length = beats * 60.0 / tempo;
  // A jingle rings out; a loop wraps its tail to the start instead.
  if (!out.loop)
    out.length = std::max(out.length, tail);
}

}  // namespace

// Returns 0 for anything but a letter, an optional # or b, and one octave digit. The letter may be
// in either case, so "bb4" is B flat.
float NoteFrequency(std::string_view name) {
  // Semitones above C, since octave numbers change at C and not at A.
  static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2)
    return 0;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G')
    return 0;
  int semitone = kSemitone[letter - 'A'];
  size_t i = 1;
  if (name[i] == '#')
    ++semitone, ++i;
  else if (name[i] == 'b')
    --semitone, ++i;
  // The length is tested first, so for "C#" the missing digit is never read.
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '9')
    return 0;
  // MIDI numbering, where A4 is 12 * 5 + 9 = 69 and gives 440 Hz, and C4 is 60, about 261.6 Hz.
  // "Cb4" comes to 59, the same as "B3".
  const int midi = 12 * (name[i] - '0' + 1) + semitone;
  return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

// Replaces `out` and appends to `errors`; false means `out` may be partly filled or hold fallback
// values and should not be used.
bool ParseSound(const Json& data, const std::string& file, Sound& out,
                std::vector<LoadError>& errors) {
  Reader r(file, errors);
  out = Sound{};
  r.OnlyKeys(data, "",
             {"version", "volume", "loop", "layers", "tracks", "tempo", "patterns", "beats"});
  out.volume = r.Number(data, "volume", "", 1, 0, 4);
  if (auto loop = data.find("loop"); loop != data.end()) {
    if (loop->is_boolean())
      out.loop = loop->get<bool>();
    else
      r.Error("loop", "expected true or false");
  }
  const bool effect = data.contains("layers");
  const bool music = data.contains("tracks");
  // Equal means both or neither, and then there is no telling how to read the rest.
  if (effect == music) {
    r.Error("", "a sound has either \"layers\" (an effect) or \"tracks\" (music)");
    return false;
  }
  if (effect)
    ReadEffect(r, data, out);
  else
    ReadMusic(r, data, out);
  // Skipped after other errors, since a length worked out from fallback values could bring up a
  // misleading complaint.
  if (r.ok() && out.length > kMaxSeconds)
    r.Error("", "the sound would last " + std::to_string(out.length) + " s; at most 600 s");
  return r.ok();
}

}  // namespace gb
