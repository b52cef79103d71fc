/*
 * Turns small JSON sound descriptions into Sound data with ParseSound and into 16-bit samples with
 * RenderSound, then checks pitch, length, level, offset and error reports. Most tests go through
 * Parse, which fails the test on an unexpected load error unless the caller asks for the errors.
 * The tables give each case a text that is printed when it fails. The last test leaves the inline
 * texts and renders the sounds in the content folder through the shared ClipLibrary.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/clip.h"
#include "engine/audio/synth.h"

namespace {

// Without errorsOut each load error becomes a test failure, so a rendering test cannot pass on a
// half-read sound. With it the errors go to the caller, who expects them. Either way ParseSound
// must return true exactly when it listed no error.
gb::Sound Parse(const char* text, std::vector<gb::LoadError>* errorsOut = nullptr) {
  gb::Sound sound;
  std::vector<gb::LoadError> errors;
  const bool ok = gb::ParseSound(gb::Json::parse(text), "test.json", sound, errors);
  if (errorsOut)
    *errorsOut = errors;
  else
    for (const auto& e : errors)
      ADD_FAILURE() << e.ToString();
  EXPECT_EQ(ok, errors.empty());
  return sound;
}

// Each semitone multiplies the pitch by the twelfth root of two, counted from A4 = 440. C4 is nine
// semitones lower, 440 * 2^(-9/12) = 261.626, and C#5 and Db5 are the same key four semitones
// higher, 554.365. A name that is not one letter from A to G, an optional accidental and a
// one-digit octave gives 0.
TEST(SynthNotes, NamesGiveEqualTemperedPitches) {
  struct Case {
    const char* name;
    float hz;
  } cases[] = {{"A4", 440},       {"A3", 220},     {"C4", 261.626f}, {"C#5", 554.365f},
               {"Db5", 554.365f}, {"B0", 30.868f}, {"H4", 0},        {"C", 0},
               {"C10", 0},        {"4C", 0},       {"A#", 0},        {"", 0}};
  for (const Case& c : cases)
    EXPECT_NEAR(gb::NoteFrequency(c.name), c.hz, 0.01f) << c.name;
}

TEST(SynthLength, ComesFromTheSoundData) {
  struct Case {
    const char* what;
    const char* json;
    double seconds;
  } cases[] = {
      {"an effect lasts to the end of its last release",
       R"({"layers": [{"wave": "square", "from": 440, "length": 0.1},
                      {"wave": "noise", "from": "C6", "start": 0.2, "length": 0.1,
                       "envelope": {"release": 0.3}}]})",
       0.6},
      {"a loop lasts its beats exactly, whatever rings past the end",
       R"({"tempo": 120, "beats": 8, "loop": true,
           "tracks": [{"wave": "triangle", "notes": "C4:4 G4:4", "envelope": {"release": 1}}]})",
       4.0},
      {"a jingle rings out its last note",
       R"({"tempo": 60, "tracks": [{"wave": "square", "gate": 1, "notes": "C4 E4",
           "envelope": {"release": 0.5}}]})",
       2.5},
      {"without beats the longest track sets the length, rests included",
       R"({"tempo": 120, "loop": true, "tracks": [
           {"wave": "square", "notes": "C4 r r"}, {"wave": "noise", "step": 0.5, "notes": "C6"}]})",
       1.5},
      {"patterns repeat notes",
       R"({"tempo": 60, "loop": true, "patterns": {"a": "C4:0.5 @b", "b": "r:0.5"},
           "tracks": [{"wave": "sine", "notes": ["@a @a", "@a"]}]})",
       3.0},
  };
  for (const Case& c : cases) {
    const gb::Sound sound = Parse(c.json);
    EXPECT_NEAR(sound.length, c.seconds, 1e-6) << c.what;
    const auto samples = gb::RenderSound(sound, gb::kSampleRate);
    // Rounded and not cut off, since a length such as 0.6 has no exact binary form and its product
    // with the rate could fall just below the whole number.
    EXPECT_EQ(samples.size(), static_cast<size_t>(std::llround(c.seconds * gb::kSampleRate)))
        << c.what;
  }
}

TEST(SynthRender, IsRepeatableAndScaledDownOnlyWhenItWouldComeNearClipping) {
  const gb::Sound loud = Parse(R"({"volume": 3, "layers": [
      {"wave": "noise", "from": "C6", "length": 0.1}, {"wave": "square", "from": 220, "length": 0.1}]})");
  const auto a = gb::RenderSound(loud, gb::kSampleRate);
  // The sound contains noise, so equal samples show that the random values are the same on every
  // rendering.
  EXPECT_EQ(a, gb::RenderSound(loud, gb::kSampleRate));
  auto peak = [](const std::vector<int16_t>& s) {
    int p = 0;
    // Widened to int before abs, because -32768 has no positive partner in 16 bits.
    for (int16_t v : s)
      p = std::max(p, std::abs(static_cast<int>(v)));
    return p;
  };
  // Two layers at volume 3 would go far past full scale, so the result is scaled to a peak of 0.95
  // * 32767, about 31129.
  EXPECT_NEAR(peak(a), 0.95 * 32767, 2) << "just under full scale";

  const gb::Sound quiet =
      Parse(R"({"layers": [{"wave": "sine", "from": 440, "length": 0.1, "volume": 0.25}]})");
  // A quarter of full scale is about 8192. If quiet sounds were scaled up as well, this peak would
  // be near 31129 too.
  EXPECT_NEAR(peak(gb::RenderSound(quiet, gb::kSampleRate)), 0.25 * 32767, 200);
}

TEST(SynthRender, NarrowPulsesAndHeldNoiseCarryNoOffset) {
  struct Case {
    const char* what;
    const char* json;
  } cases[] = {
      {"10 % pulse",
       R"({"layers": [{"wave": "square", "duty": 0.1, "from": 110, "length": 0.5}]})"},
      {"25 % pulse",
       R"({"layers": [{"wave": "square", "duty": 0.25, "from": 880, "length": 0.5}]})"},
      {"low noise", R"({"layers": [{"wave": "noise", "from": "C2", "length": 0.5}]})"},
  };
  for (const Case& c : cases) {
    const auto samples = gb::RenderSound(Parse(c.json), gb::kSampleRate);
    double sum = 0, squares = 0;
    for (int16_t v : samples) {
      sum += v;
      squares += static_cast<double>(v) * v;
    }
    const double n = static_cast<double>(samples.size());
    // The mean is measured against the sound's own loudness, so the limit of 2 % means the same
    // for a loud and a quiet case.
    EXPECT_LT(std::abs(sum / n), 0.02 * std::sqrt(squares / n)) << c.what;
  }
}

TEST(SynthRender, ALoopWrapsItsTailToTheStart) {
  // The last note rings 0.5 s past the end; those samples belong at the start of the loop.
  const char* tune = R"({"tempo": 60, "beats": 2, "loop": %s, "tracks": [
      {"wave": "square", "gate": 1, "notes": "r C4", "envelope": {"release": 0.5}}]})";
  // The tune is used as a format, so it must hold no percent sign besides its one %s, and the
  // filled text must fit in 512 bytes or snprintf would cut the JSON short.
  char text[512];
  std::snprintf(text, sizeof text, tune, "true");
  const auto looped = gb::RenderSound(Parse(text), gb::kSampleRate);
  std::snprintf(text, sizeof text, tune, "false");
  const auto jingle = gb::RenderSound(Parse(text), gb::kSampleRate);
  auto energy = [](const std::vector<int16_t>& s, size_t from, size_t to) {
    double e = 0;
    for (size_t i = from; i < to; ++i)
      e += std::abs(static_cast<double>(s[i]));
    return e;
  };
  // At tempo 60 the rest fills the first second, C4 the next, and the release runs from 2 to 2.5
  // s. Wrapped, that release lands on 0 to 0.5 s, so whatever sounds in the first quarter second
  // comes from the tail.
  const size_t quarter = gb::kSampleRate / 4;
  EXPECT_GT(energy(looped, 0, quarter), 0) << "the tail sounds at the loop's start";
  EXPECT_EQ(energy(jingle, 0, quarter), 0) << "a jingle starts with its rest";
  EXPECT_EQ(looped.size(), 2u * gb::kSampleRate);
  // The jingle keeps its 0.5 s tail as extra length, where the loop stays at its two beats.
  EXPECT_EQ(jingle.size(), 2u * gb::kSampleRate + gb::kSampleRate / 2);
}

// The place is written as keys and list positions from 0 joined by slashes, so "tracks/0/notes/1"
// is the second text of the first track's notes. It is empty when the fault belongs to the whole
// file, as when layers and tracks are both given. A wrong note inside a text is named in the
// message, since the place ends at the text.
TEST(SynthErrors, NameTheFileThePlaceAndTheFault) {
  struct Case {
    const char* json;
    const char* path;
    const char* says;
  } cases[] = {
      {R"({"layers": [{"wave": "kazoo", "from": 440, "length": 1}]})", "layers/0/wave", "kazoo"},
      {R"({"layers": [{"wave": "sine", "from": 440}]})", "layers/0/length", "missing"},
      {R"({"layers": [{"wave": "sine", "from": "Q4", "length": 1}]})", "layers/0/from", "'Q4'"},
      {R"({"layers": [{"wave": "sine", "from": 440, "length": 1, "duty": 2}]})", "layers/0/duty",
       "0.05 to 0.95"},
      {R"({"layers": []})", "layers", "non-empty"},
      {R"({"tempo": 100, "tracks": [{"wave": "sine", "notes": "C4 X9 E4"}]})", "tracks/0/notes",
       "'X9'"},
      {R"({"tempo": 100, "tracks": [{"wave": "sine", "notes": "C4:-1"}]})", "tracks/0/notes",
       "positive"},
      {R"({"tempo": 100, "tracks": [{"wave": "sine", "notes": ["C4", 5]}]})", "tracks/0/notes/1",
       "text of notes"},
      {R"({"tempo": 100, "tracks": [{"wave": "sine", "notes": "@verse"}]})", "tracks/0/notes",
       "no pattern 'verse'"},
      {R"({"tempo": 100, "patterns": {"a": "C4 @a"}, "tracks": [{"wave": "sine", "notes": "@a"}]})",
       "patterns/a", "include itself"},
      {R"({"tempo": 100, "beats": 2, "tracks": [{"wave": "sine", "notes": "C4 D4 E4"}]})", "beats",
       "longer"},
      {R"({"tracks": [{"wave": "sine", "notes": "C4"}]})", "tempo", "missing"},
      {R"({"tempo": 100, "tracks": [{"wave": "sine"}]})", "tracks/0/notes", "expected"},
      {R"({"tempo": 1, "tracks": [{"wave": "sine", "notes": "C4"}]})", "tempo", "20 to 400"},
      {R"({"layers": [], "tracks": []})", "", "either"},
      {R"({"volum": 0.5, "layers": [{"wave": "sine", "from": 440, "length": 1}]})", "volum",
       "unknown key 'volum'"},
      {R"({"layers": [{"wave": "sine", "from": 440, "length": 1, "envelope": {"atack": 0}}]})",
       "layers/0/envelope/atack", "unknown key"},
      {R"({"tempo": 100, "tracks": [{"wave": "sine", "notes": "C4", "gait": 1}]})", "tracks/0/gait",
       "unknown key"},
      {R"({"layers": [{"wave": 5, "from": 440, "length": 1}]})", "layers/0/wave", "expected"},
      {R"({"layers": [{"wave": "sine", "from": 1e300, "length": 1}]})", "layers/0/from",
       "10 to 20000 Hz"},
      {R"({"layers": [{"wave": "sine", "from": 440, "length": 1e300}]})", "layers/0/length",
       "expected a number from"},
      {R"({"layers": [{"wave": "sine", "from": 440, "length": "1"}]})", "layers/0/length",
       "expected a number, got"},
      {R"({"loop": 1, "layers": [{"wave": "sine", "from": 440, "length": 1}]})", "loop",
       "true or false"},
  };
  for (const Case& c : cases) {
    std::vector<gb::LoadError> errors;
    Parse(c.json, &errors);
    ASSERT_FALSE(errors.empty()) << c.json;
    // File and place must match exactly but the message only in part. The match may stand anywhere
    // in the list, as one bad sound can give several errors.
    const bool found = std::any_of(errors.begin(), errors.end(), [&](const gb::LoadError& e) {
      return e.file == "test.json" && e.path == c.path &&
             e.message.find(c.says) != std::string::npos;
    });
    EXPECT_TRUE(found) << c.json << "\n  first error: " << errors.front().ToString();
  }
}

TEST(SynthErrors, EveryFaultOfAFileIsListedAtOnce) {
  std::vector<gb::LoadError> errors;
  Parse(R"({"layers": [{"wave": "kazoo", "from": 440, "length": 1},
                       {"wave": "sine", "from": "Q4"}]})",
        &errors);
  // One fault in the first layer, the unknown wave, and two in the second, the bad note and the
  // missing length. Stopping at the first fault, or at the first one of each layer, would give
  // fewer.
  EXPECT_EQ(errors.size(), 3u);
}

TEST(ShippedSounds, AllSynthesiseAndTheEffectsAreShort) {
  const std::string dir = GB_CONTENT_DIR;
  gb::ClipLibrary& lib = gb::ClipLibrary::For(dir);
  const std::vector<std::string> names = lib.Names();
  // Named one by one, because the loop over Names() cannot notice a sound that is no longer there.
  for (const char* wanted : {"shot", "hit", "jump", "click", "demo_loop"})
    EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
  for (const std::string& name : names) {
    std::vector<gb::LoadError> errors;
    const gb::AudioClip* clip = lib.Find(name, errors);
    for (const auto& e : errors)
      ADD_FAILURE() << e.ToString();
    // An ASSERT, so that a clip that failed to load ends the test before its length is read.
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->length(), 0.01f) << name;
  }
  std::vector<gb::LoadError> errors;
  for (const char* effect : {"shot", "hit", "jump", "click"})
    EXPECT_LT(lib.Find(effect, errors)->length(), 0.5f) << effect << " lingers";
}

}  // namespace
