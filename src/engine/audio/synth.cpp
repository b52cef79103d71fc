// Rendering tones into samples. Square and saw waves are band-limited at their jumps
// (polyBLEP) so high notes do not alias into a whine; noise is sample-and-hold, brighter for
// higher pitches, from a seeded generator so the same file always gives the same clip.
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gb {

namespace {

// The noise changes value this many times per period of its pitch.
constexpr double kNoiseSteps = 16;

double Blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

class Oscillator {
 public:
  Oscillator(const Voice& voice, uint32_t seed) : m_voice(voice), m_seed(seed | 1) {}

  /// The next sample from -1 to 1 at `hz`, for a step of `dt` periods.
  double Next(double hz, int sampleRate) {
    const double dt = std::min(0.5, hz / sampleRate);
    double v = 0;
    switch (m_voice.wave) {
      case Wave::Square: {
        const double duty = m_voice.duty;
        v = m_phase < duty ? 1 : -1;
        v += Blep(m_phase, dt);
        v -= Blep(std::fmod(m_phase + 1 - duty, 1.0), dt);
        // A narrow pulse sits mostly low: take its average off so it swings about zero.
        v -= 2 * duty - 1;
        break;
      }
      case Wave::Triangle:
        v = 4 * std::abs(m_phase - 0.5) - 1;
        break;
      case Wave::Saw:
        v = 2 * m_phase - 1 - Blep(m_phase, dt);
        break;
      case Wave::Sine:
        v = std::sin(2 * std::numbers::pi * m_phase);
        break;
      case Wave::Noise:
        m_noisePhase += hz * kNoiseSteps / sampleRate;
        if (m_noisePhase >= 1) {
          m_noisePhase -= std::floor(m_noisePhase);
          m_noise = NextRandom();
        }
        v = m_noise;
        break;
    }
    m_phase += dt;
    if (m_phase >= 1)
      m_phase -= 1;
    return v;
  }

 private:
  double NextRandom() {
    // xorshift32: cheap, and the same on every platform.
    m_seed ^= m_seed << 13;
    m_seed ^= m_seed >> 17;
    m_seed ^= m_seed << 5;
    return m_seed / 2147483648.0 - 1;
  }

  const Voice& m_voice;
  uint32_t m_seed;
  double m_phase = 0;
  double m_noisePhase = 1;  // the first sample draws a value
  double m_noise = 0;
};

/// Envelope level `t` seconds into a note held for `hold` seconds.
double Level(const Envelope& e, double t, double hold) {
  auto held = [&](double s) {
    if (s < e.attack)
      return s / e.attack;
    s -= e.attack;
    if (s < e.decay)
      return 1 - (1 - e.sustain) * s / e.decay;
    return static_cast<double>(e.sustain);
  };
  if (t < hold)
    return held(t);
  if (e.release <= 0)
    return 0;
  return held(hold) * std::max(0.0, 1 - (t - hold) / e.release);
}

void RenderTone(const Voice& voice, const Tone& tone, int rate, bool wrap, uint32_t seed,
                std::vector<float>& mix) {
  Oscillator osc(voice, seed);
  const long long first = std::llround(tone.start * rate);
  const long long count = std::llround((tone.hold + voice.envelope.release) * rate);
  const double holdSamples = std::max(1.0, tone.hold * rate);
  // The slide is even in pitch: the same factor on every sample of the held time.
  const double perSample = std::pow(static_cast<double>(tone.toHz) / tone.fromHz, 1 / holdSamples);
  const double gain = voice.volume * tone.volume;
  const long long size = static_cast<long long>(mix.size());
  double hz = tone.fromHz;
  for (long long n = 0; n < count; ++n) {
    const double t = static_cast<double>(n) / rate;
    const double v = osc.Next(hz, rate) * Level(voice.envelope, t, tone.hold) * gain;
    if (n < holdSamples)
      hz *= perSample;
    long long at = first + n;
    if (at >= size) {
      if (!wrap)
        break;
      at %= size;
    }
    mix[static_cast<size_t>(at)] += static_cast<float>(v);
  }
}

// A one-pole high-pass near 20 Hz: takes off what is left of an offset (noise held on one
// value, an envelope over an uneven wave) without touching what is heard. A looping clip is
// run through twice so its start is filtered as it follows its own end.
void RemoveOffset(std::vector<float>& mix, int sampleRate, bool loop) {
  const float r = 1 - static_cast<float>(2 * std::numbers::pi * 20.0 / sampleRate);
  float lastIn = 0, lastOut = 0;
  auto pass = [&]() {
    for (float& v : mix) {
      const float out = v - lastIn + r * lastOut;
      lastIn = v;
      lastOut = out;
      v = out;
    }
  };
  if (!loop) {
    pass();
    return;
  }
  const std::vector<float> dry = mix;
  pass();
  mix = dry;
  pass();
}

}  // namespace

size_t SoundFrames(const Sound& sound, int sampleRate) {
  return static_cast<size_t>(std::max(1LL, std::llround(sound.length * sampleRate)));
}

std::vector<int16_t> RenderSound(const Sound& sound, int sampleRate) {
  const size_t frames = SoundFrames(sound, sampleRate);
  std::vector<float> mix(frames, 0.0f);
  uint32_t seed = 0x2545f491u;
  for (const SoundPart& part : sound.parts) {
    for (const Tone& tone : part.tones) {
      seed = seed * 1664525u + 1013904223u;
      RenderTone(part.voice, tone, sampleRate, sound.loop, seed, mix);
    }
  }
  RemoveOffset(mix, sampleRate, sound.loop);
  float peak = 0;
  for (float v : mix)
    peak = std::max(peak, std::abs(v * sound.volume));
  // A loud mix is brought just under full scale, never onto it.
  constexpr float kPeak = 0.95f;
  const float scale = sound.volume * (peak > kPeak ? kPeak / peak : 1) * 32767;
  std::vector<int16_t> out(frames);
  for (size_t i = 0; i < frames; ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i] * scale, -32767.0f, 32767.0f)));
  return out;
}

}  // namespace gb
