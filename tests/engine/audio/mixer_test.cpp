// The mixer's shape of sound: nothing starts, stops, pauses or resumes with a step, the buses
// keep the balance content gives them, and project.json's mix is read with its errors named.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "engine/audio/mix_settings.h"
#include "engine/audio/mixer.h"

namespace {

// The most frames asked for in one Mix call by MixFor, which sizes its stereo buffer from it.
constexpr int kBlock = 512;

/// A cosine at `amplitude` of full scale: it starts at its peak, where a start without a fade
/// would jump, and its own largest step between samples is known.
gb::AudioClip Sine(float seconds, float amplitude, float hz = 440) {
  gb::AudioClip clip;
  clip.name = "sine";
  const int n = static_cast<int>(seconds * gb::kSampleRate);
  // At i = 0 the cosine is 1, so an amplitude of 0.9 starts at 32767 * 0.9, rounded to 29490.
  for (int i = 0; i < n; ++i)
    clip.samples.push_back(static_cast<int16_t>(std::lround(
        32767 * amplitude * std::cos(2 * std::numbers::pi * hz * i / gb::kSampleRate))));
  return clip;
}

float LargestStepOf(const gb::AudioClip& clip) {
  float step = 0;
  // The subtraction is done in int, so two opposite 16-bit peaks cannot overflow. Dividing by
  // 32768 brings the step to the mixer's float scale. Fewer than two samples give 0.
  for (size_t i = 1; i < clip.samples.size(); ++i)
    step = std::max(step, std::abs(clip.samples[i] - clip.samples[i - 1]) / 32768.0f);
  return step;
}

void MixFor(gb::Mixer& mixer, float seconds) {
  float block[2 * kBlock];
  // The last block is cut to what is left, so the voices move on by the asked time and not by
  // whole blocks.
  for (int left = static_cast<int>(seconds * gb::kSampleRate); left > 0; left -= kBlock)
    mixer.Mix(block, std::min(left, kBlock), 2);
}

TEST(Mixer, NoStartStopPauseOrResumeStepsFurtherThanTheClipItself) {
  const gb::AudioClip loud = Sine(2, 0.9f), music = Sine(2, 0.9f, 110);
  gb::Mixer mixer;
  // Each event lands mid-swing, where a cut would drop the wave from near its peak to nothing.
  struct Step {
    const char* what;
    std::function<void()> act;
  };
  // Shared by the steps: a start stores its voice here and the next stop ends it. The steps
  // therefore work only in the order listed.
  gb::VoiceId effect = 0;
  const Step steps[] = {
      {"a start", [&] { effect = mixer.Play({.clip = &loud}); }},
      {"a pause", [&] { mixer.SetPaused(true); }},
      {"a resume", [&] { mixer.SetPaused(false); }},
      {"a stop", [&] { mixer.Stop(effect); }},
      {"music that starts", [&] { effect = mixer.Play({.clip = &music, .bus = gb::Bus::Music}); }},
      {"a scene switch's stop of the music", [&] { mixer.Stop(effect); }},
  };
  // The loud clip's own largest step, turned down as the mix is, with 2% to spare. The music has a
  // quarter of the frequency and so about a quarter of the step, which leaves it well inside the
  // bound.
  const float allowed = LargestStepOf(loud) * gb::Mixer::kHeadroom * 1.02f;
  for (const Step& step : steps) {
    MixFor(mixer, 0.1013f);
    // Throws away what was measured so far, so the figure read after the event covers that event
    // alone.
    mixer.TakeStats();
    step.act();
    MixFor(mixer, 0.1f);
    EXPECT_LE(mixer.TakeStats().largestStep, allowed) << step.what;
  }
  EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(Mixer, AStoppedVoiceReadsAsStoppedAtOnceWhileItFadesOut) {
  const gb::AudioClip clip = Sine(1, 0.5f);
  gb::Mixer mixer;
  const gb::VoiceId id = mixer.Play({.clip = &clip, .owner = 7});
  MixFor(mixer, 0.05f);
  mixer.Stop(id);
  EXPECT_FALSE(mixer.IsPlaying(id));
  EXPECT_EQ(mixer.Position(id), 0);
  EXPECT_FALSE(mixer.HasVoices(7)) << "its source no longer follows it";
  EXPECT_EQ(mixer.voiceCount(), 0u);
  float block[2 * 64];
  mixer.Mix(block, 64, 2);
  // The queries above already treat the voice as gone, yet its fade must still be heard; a silent
  // first sample would mean it was cut.
  EXPECT_NE(block[0], 0) << "still fading";
}

TEST(Mixer, EachBusPlaysAtItsLevelTimesThePlayersVolume) {
  gb::AudioClip level;
  level.samples.assign(gb::kSampleRate, 16384);  // half of full scale
  gb::Mixer mixer;
  mixer.SetBusLevel(gb::Bus::Effects, 0.5f);
  mixer.SetBusLevel(gb::Bus::Interface, 0.25f);
  mixer.SetBusVolume(gb::Bus::Interface, 0.5f);
  mixer.SetBusLevel(gb::Bus::Music, 2);  // clamped to 1
  struct Case {
    gb::Bus bus;
    // Level times volume: the interface bus has 0.25 * 0.5 = 0.125, the effects bus 0.5 * 1, and
    // the music's level of 2 counts as 1.
    float gain;
  } cases[] = {{gb::Bus::Effects, 0.5f}, {gb::Bus::Interface, 0.125f}, {gb::Bus::Music, 1}};
  for (const Case& c : cases) {
    const gb::VoiceId id = mixer.Play({.clip = &level, .bus = c.bus});
    // Carries the voice past its fade in before one frame is measured. The same wait after Stop
    // lets it fade out, so it does not add to the next bus.
    MixFor(mixer, 0.01f);
    float out[2];
    mixer.Mix(out, 1, 2);
    EXPECT_NEAR(out[0], 0.5f * c.gain * gb::Mixer::kHeadroom, 1e-4f) << static_cast<int>(c.bus);
    mixer.Stop(id);
    MixFor(mixer, 0.01f);
  }
  // Gathered over the whole loop. The buses played equally long, so their sums of squares go with
  // the square of the gain: about 1 for music against 0.25 for effects.
  const gb::MixStats stats = mixer.TakeStats();
  EXPECT_GT(stats.busSquares[static_cast<int>(gb::Bus::Music)],
            stats.busSquares[static_cast<int>(gb::Bus::Effects)])
      << "each bus is measured on its own";
}

TEST(MixSettings, AreReadFromTheProjectAndWrongValuesAreNamed) {
  std::vector<gb::LoadError> errors;
  const gb::MixSettings good = gb::ReadMixSettings(
      gb::Json::parse(R"({"mix": {"effects": 0.3, "limiter": {"release": 0.5}}})"), "p", errors);
  EXPECT_TRUE(errors.empty());
  EXPECT_FLOAT_EQ(good.level[static_cast<int>(gb::Bus::Effects)], 0.3f);
  // Music is not named in the JSON, so it keeps its default of 1.
  EXPECT_FLOAT_EQ(good.level[static_cast<int>(gb::Bus::Music)], 1);
  EXPECT_FLOAT_EQ(good.limiter.release, 0.5f);

  struct Bad {
    const char* json;
    const char* path;
  } cases[] = {
      {R"({"mix": 3})", "mix"},
      {R"({"mix": {"effects": 1.5}})", "mix.effects"},
      {R"({"mix": {"music": "loud"}})", "mix.music"},
      {R"({"mix": {"voices": 1}})", "mix.voices"},
      {R"({"mix": {"limiter": {"threshold": 0}}})", "mix.limiter.threshold"},
      {R"({"mix": {"limiter": {"release": -1}}})", "mix.limiter.release"},
      {R"({"mix": {"limiter": []}})", "mix.limiter"},
  };
  for (const Bad& c : cases) {
    errors.clear();
    const gb::MixSettings read =
        gb::ReadMixSettings(gb::Json::parse(c.json), "project.json", errors);
    // Stops here on a wrong count, as the lines below index the first error.
    ASSERT_EQ(errors.size(), 1u) << c.json;
    EXPECT_EQ(errors[0].path, c.path) << c.json;
    EXPECT_EQ(errors[0].file, "project.json");
    EXPECT_FLOAT_EQ(read.level[static_cast<int>(gb::Bus::Effects)], 1) << "defaults kept";
  }
}

}  // namespace
