#pragma once
// The synthesiser: sound files (content/sound/README.md) become tones on simple voices, and
// tones become samples. Parsing and rendering are apart so each can be tested on its own.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content.h"

namespace gb {

enum class Wave { Square, Triangle, Saw, Sine, Noise };

/// Attack, decay and release in seconds; sustain is a level from 0 to 1.
struct Envelope {
  float attack = 0.005f;
  float decay = 0;
  float sustain = 1;
  float release = 0.05f;
};

/// How a part sounds.
struct Voice {
  Wave wave = Wave::Square;
  /// Share of each period a square wave is high, 0.05 to 0.95.
  float duty = 0.5f;
  float volume = 1;
  Envelope envelope;
};

/// One note or sweep: held for `hold` seconds from `start`, then released.
struct Tone {
  double start = 0;
  double hold = 0;
  /// Pitch in Hz, sliding from one to the other over the held time (in pitch, not Hz). For
  /// noise it sets the brightness.
  float fromHz = 440;
  float toHz = 440;
  float volume = 1;
};

struct SoundPart {
  Voice voice;
  std::vector<Tone> tones;
};

/// A parsed sound file.
struct Sound {
  std::vector<SoundPart> parts;
  /// Seconds of the clip; tones may ring past it.
  double length = 0;
  /// Tails that ring past the end wrap to the start, so the clip loops without a seam.
  bool loop = false;
  float volume = 1;
};

/// Reads a sound file's JSON. Every problem is added to `errors` naming `file` and the place
/// in it; false when any was found.
bool ParseSound(const Json& data, const std::string& file, Sound& out,
                std::vector<LoadError>& errors);

/// How many samples RenderSound gives, without making them.
size_t SoundFrames(const Sound& sound, int sampleRate);

/// Mono samples at `sampleRate`. The same sound always gives the same samples, centred on zero.
/// The mix is scaled down only if it would come near clipping (peaks above 0.95).
std::vector<int16_t> RenderSound(const Sound& sound, int sampleRate);

/// Frequency in Hz of a note name: "A4" is 440, "C#5", "Db5"; 0 for a name that is not a note.
float NoteFrequency(std::string_view name);

}  // namespace gb
