#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace gb {

namespace {
// Volumes from game code and settings: NaN is silence rather than noise.
float Safe01(float v) {
  return v == v ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

// Just under full scale: the device's conversion never sees a sample at the rail.
constexpr float kCeiling = 0.999f;
// How much a fade moves each sample.
constexpr float kFadeStep = 1.0f / (Mixer::kRampSeconds * kSampleRate);
// The limiter counts as working when it holds the mix down by more than 0.1 dB.
const float kLimitedGain = std::pow(10.0f, -0.1f / 20);

// Up to the knee the mix passes unchanged; above it, peaks bend smoothly toward full scale
// and never reach it. Only what the limiter's attack lets through comes here.
float SoftLimit(float x) {
  const float a = std::abs(x);
  if (a <= Mixer::kKnee)
    return x;
  constexpr float room = 1 - Mixer::kKnee;
  // u / (1 + u) rises with the slope 1 at the knee, so the bend has no corner.
  const float u = (a - Mixer::kKnee) / room;
  const float bent = std::min(kCeiling, Mixer::kKnee + room * u / (1 + u));
  return x < 0 ? -bent : bent;
}

// The share of the way to the target a one-pole follower moves each sample.
float Coefficient(float seconds) {
  return seconds > 0 ? 1 - std::exp(-1.0f / (seconds * kSampleRate)) : 1.0f;
}
}  // namespace

VoiceId Mixer::Play(const VoiceStart& start) {
  if (!start.clip || start.clip->frameCount() == 0)
    return 0;
  // Made before the voice exists, on the caller's thread: the audio thread never waits for a
  // synthesis. A game with sound has made its clips ahead by then.
  if (heard() && start.clip->library)
    start.clip->library->Make(*start.clip);
  std::lock_guard lock(m_mutex);
  const auto live = [](const Voice& v) { return !v.stopping; };
  if (static_cast<size_t>(std::count_if(m_voices.begin(), m_voices.end(), live)) >= kMaxVoices) {
    auto oldest = std::find_if(m_voices.begin(), m_voices.end(), [](const Voice& v) {
      return !v.stopping && v.start.bus != Bus::Music;
    });
    if (oldest == m_voices.end())
      return 0;
    StopLocked(*oldest);
  }
  if (m_voices.size() >= kMaxVoices + kFadingVoices) {
    // Fades are short, so this takes a storm of starts: the oldest fade is cut short.
    auto fading =
        std::find_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return v.stopping; });
    if (fading != m_voices.end())
      m_voices.erase(fading);
  }
  Voice v;
  v.id = m_nextId++;
  v.start = start;
  v.start.volume = Safe01(start.volume);
  v.start.scale = Safe01(start.scale);
  v.start.pan = start.pan == start.pan ? std::clamp(start.pan, -1.0f, 1.0f) : 0.0f;
  m_voices.push_back(v);
  return v.id;
}

Mixer::Voice* Mixer::FindLocked(VoiceId id) {
  for (Voice& v : m_voices)
    if (v.id == id && !v.stopping)
      return &v;
  return nullptr;
}

const Mixer::Voice* Mixer::FindLocked(VoiceId id) const {
  return const_cast<Mixer*>(this)->FindLocked(id);
}

void Mixer::StopLocked(Voice& v) {
  // It fades out on its own: no source follows it any more.
  v.stopping = true;
  v.start.owner = 0;
  v.start.loop = false;
}

void Mixer::Stop(VoiceId id) {
  std::lock_guard lock(m_mutex);
  if (Voice* v = FindLocked(id))
    StopLocked(*v);
}

bool Mixer::IsPlaying(VoiceId id) const {
  std::lock_guard lock(m_mutex);
  return id != 0 && FindLocked(id) != nullptr;
}

float Mixer::Position(VoiceId id) const {
  std::lock_guard lock(m_mutex);
  const Voice* v = FindLocked(id);
  // A voice that has ended is no longer in the list, so it reports 0 and not its length.
  return v ? static_cast<float>(v->position) / kSampleRate : 0.0f;
}

void Mixer::SetLoop(VoiceId id, bool loop) {
  std::lock_guard lock(m_mutex);
  if (Voice* v = FindLocked(id))
    v->start.loop = loop;
}

void Mixer::SetOwnerVolume(uint64_t owner, float volume) {
  std::lock_guard lock(m_mutex);
  for (Voice& v : m_voices)
    if (v.start.owner == owner)
      v.start.volume = Safe01(volume);
}

void Mixer::Disown(uint64_t owner) {
  std::lock_guard lock(m_mutex);
  // With the number gone, SetOwnerVolume no longer finds the voice, which keeps its current volume
  // to the end.
  for (Voice& v : m_voices)
    if (v.start.owner == owner)
      v.start.owner = 0;
}

bool Mixer::HasVoices(uint64_t owner) const {
  std::lock_guard lock(m_mutex);
  return std::any_of(m_voices.begin(), m_voices.end(),
                     [owner](const Voice& v) { return v.start.owner == owner; });
}

size_t Mixer::voiceCount() const {
  std::lock_guard lock(m_mutex);
  return static_cast<size_t>(
      std::count_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return !v.stopping; }));
}

void Mixer::SetMasterVolume(float volume) {
  std::lock_guard lock(m_mutex);
  m_master = Safe01(volume);
}

void Mixer::SetBusVolume(Bus bus, float volume) {
  std::lock_guard lock(m_mutex);
  m_volume[static_cast<int>(bus)] = Safe01(volume);
}

float Mixer::masterVolume() const {
  std::lock_guard lock(m_mutex);
  return m_master;
}

float Mixer::busVolume(Bus bus) const {
  std::lock_guard lock(m_mutex);
  return m_volume[static_cast<int>(bus)];
}

void Mixer::SetBusLevel(Bus bus, float level) {
  std::lock_guard lock(m_mutex);
  m_level[static_cast<int>(bus)] = Safe01(level);
}

float Mixer::busLevel(Bus bus) const {
  std::lock_guard lock(m_mutex);
  return m_level[static_cast<int>(bus)];
}

void Mixer::SetLimiter(const LimiterSettings& limiter) {
  std::lock_guard lock(m_mutex);
  m_limiter = limiter;
}

void Mixer::SetHeard(bool heard) {
  std::lock_guard lock(m_mutex);
  m_heard = heard;
}

bool Mixer::heard() const {
  std::lock_guard lock(m_mutex);
  return m_heard;
}

void Mixer::SetPaused(bool paused) {
  std::lock_guard lock(m_mutex);
  m_paused = paused;
}

bool Mixer::paused() const {
  std::lock_guard lock(m_mutex);
  return m_paused;
}

void Mixer::Advance(long long frames) {
  std::lock_guard lock(m_mutex);
  // Nobody hears the null backend: fades end at once.
  std::erase_if(m_voices, [](const Voice& v) { return v.stopping; });
  if (m_paused || frames <= 0)
    return;
  for (Voice& v : m_voices) {
    MoveOn(v, static_cast<size_t>(frames));
    v.fade = 1;
  }
  std::erase_if(m_voices, [](const Voice& v) { return v.position >= v.start.clip->frameCount(); });
}

void Mixer::MoveOn(Voice& v, size_t frames) {
  const size_t size = v.start.clip->frameCount();
  const size_t next = v.position + frames;
  v.position = v.start.loop ? next % size : std::min(next, size);
}

void Mixer::TargetGains(const Voice& v, float gains[2], int channels) const {
  const int bus = static_cast<int>(v.start.bus);
  const float g = v.start.volume * v.start.scale * m_level[bus] * m_volume[bus] * m_master;
  if (channels == 1) {
    gains[0] = gains[1] = g;
    return;
  }
  // A plain balance: the centre is full on both sides, so unpanned sounds keep their level.
  gains[0] = g * std::min(1.0f, 1 - v.start.pan);
  gains[1] = g * std::min(1.0f, 1 + v.start.pan);
}

void Mixer::MixVoice(Voice& v, float* bus, int frames, int channels) {
  float target[2];
  TargetGains(v, target, channels);
  if (v.position == 0 && v.fade == 0) {
    // A new voice starts at its level; its fade in keeps the start smooth.
    v.applied[0] = target[0];
    v.applied[1] = target[1];
  }
  // Mixing is hearing: a clip started while nobody heard it (a mixer driven by hand) is made
  // now. A device's mixer never gets here, its clips made as their voices start.
  if (v.start.clip->samples.empty() && v.start.clip->library)
    v.start.clip->library->Make(*v.start.clip);
  const std::vector<int16_t>& samples = v.start.clip->samples;
  if (samples.empty())
    return;
  const float step[2] = {(target[0] - v.applied[0]) / frames, (target[1] - v.applied[1]) / frames};
  float gain[2] = {v.applied[0], v.applied[1]};
  const float fadeStep = v.stopping ? -kFadeStep : kFadeStep;
  constexpr float kToFloat = 1.0f / 32768;
  for (int i = 0; i < frames; ++i) {
    if (v.position >= samples.size()) {
      if (!v.start.loop)
        break;
      v.position = 0;
    }
    v.fade = std::clamp(v.fade + fadeStep, 0.0f, 1.0f);
    const float s = samples[v.position++] * kToFloat * v.fade;
    for (int c = 0; c < channels; ++c) {
      gain[c] += step[c];
      bus[i * channels + c] += s * gain[c];
    }
    if (v.stopping && v.fade == 0)
      break;
  }
  v.applied[0] = target[0];
  v.applied[1] = target[1];
  if (v.start.loop && v.position >= samples.size())
    v.position = 0;
}

void Mixer::Limit(float* out, int frames, int channels) {
  const float attack = Coefficient(m_limiter.attack), release = Coefficient(m_limiter.release);
  const float threshold = std::clamp(m_limiter.threshold, 0.1f, 1.0f);
  for (int i = 0; i < frames; ++i) {
    float peak = 0;
    for (int c = 0; c < channels; ++c)
      peak = std::max(peak, std::abs(out[i * channels + c]));
    const float wanted = peak > threshold ? threshold / peak : 1.0f;
    m_limitGain += (wanted - m_limitGain) * (wanted < m_limitGain ? attack : release);
    m_stats.limitedFrames += m_limitGain < kLimitedGain ? 1 : 0;
    for (int c = 0; c < channels; ++c) {
      float& x = out[i * channels + c];
      x = SoftLimit(x * m_limitGain);
      m_stats.outSquares += double(x) * x / channels;
      m_stats.largestStep = std::max(m_stats.largestStep, std::abs(x - m_last[c]));
      m_last[c] = x;
    }
  }
}

void Mixer::Mix(float* out, int frames, int channels) {
  channels = std::clamp(channels, 1, 2);
  const size_t count = static_cast<size_t>(std::max(frames, 0)) * channels;
  std::fill(out, out + count, 0.0f);
  std::lock_guard lock(m_mutex);
  if (frames <= 0 || (m_paused && m_pauseFade == 0)) {
    m_last[0] = m_last[1] = 0;
    return;
  }
  for (std::vector<float>& bus : m_busMix)
    bus.assign(count, 0.0f);
  for (Voice& v : m_voices)
    MixVoice(v, m_busMix[static_cast<int>(v.start.bus)].data(), frames, channels);
  std::erase_if(m_voices, [](const Voice& v) {
    return (v.stopping && v.fade == 0) ||
           (!v.start.loop && v.position >= v.start.clip->frameCount());
  });

  // The buses together, turned down by the headroom and faded by a pause.
  const float fadeStep = m_paused ? -kFadeStep : kFadeStep;
  for (int i = 0; i < frames; ++i) {
    m_pauseFade = std::clamp(m_pauseFade + fadeStep, 0.0f, 1.0f);
    for (int c = 0; c < channels; ++c) {
      const size_t k = static_cast<size_t>(i) * channels + c;
      for (int b = 0; b < kBusCount; ++b) {
        const float x = m_busMix[b][k] * kHeadroom;
        m_stats.busSquares[b] += double(x) * x / channels;
        out[k] += x * m_pauseFade;
      }
    }
  }
  m_stats.frames += frames;
  Limit(out, frames, channels);
}

MixStats Mixer::TakeStats() {
  std::lock_guard lock(m_mutex);
  const MixStats out = m_stats;
  m_stats = {};
  return out;
}

}  // namespace gb
