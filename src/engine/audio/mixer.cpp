#include "engine/audio/mixer.h"

#include <algorithm>

namespace gb {

namespace {
// Volumes from game code and settings: NaN is silence rather than noise.
float Safe01(float v) {
  return v == v ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

// Just under full scale: the device's conversion never sees a sample at the rail.
constexpr float kCeiling = 0.999f;

// Up to the knee the mix passes unchanged; above it, peaks bend smoothly toward full scale
// and never reach it, so a pile of shots gets louder without cracking.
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
}  // namespace

VoiceId Mixer::Play(const VoiceStart& start) {
  if (!start.clip || start.clip->frameCount() == 0)
    return 0;
  // Made before the voice exists, on the caller's thread: the audio thread never waits for a
  // synthesis. A game with sound has made its clips ahead by then.
  if (heard() && start.clip->library)
    start.clip->library->Make(*start.clip);
  std::lock_guard lock(m_mutex);
  if (m_voices.size() >= kMaxVoices) {
    auto oldest = std::find_if(m_voices.begin(), m_voices.end(),
                               [](const Voice& v) { return v.start.bus == Bus::Effects; });
    if (oldest == m_voices.end())
      return 0;
    m_voices.erase(oldest);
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
    if (v.id == id)
      return &v;
  return nullptr;
}

const Mixer::Voice* Mixer::FindLocked(VoiceId id) const {
  return const_cast<Mixer*>(this)->FindLocked(id);
}

void Mixer::Stop(VoiceId id) {
  std::lock_guard lock(m_mutex);
  std::erase_if(m_voices, [id](const Voice& v) { return v.id == id; });
}

bool Mixer::IsPlaying(VoiceId id) const {
  std::lock_guard lock(m_mutex);
  return id != 0 && FindLocked(id) != nullptr;
}

float Mixer::Position(VoiceId id) const {
  std::lock_guard lock(m_mutex);
  const Voice* v = FindLocked(id);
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
  return m_voices.size();
}

void Mixer::SetMasterVolume(float volume) {
  std::lock_guard lock(m_mutex);
  m_master = Safe01(volume);
}

void Mixer::SetBusVolume(Bus bus, float volume) {
  std::lock_guard lock(m_mutex);
  m_bus[static_cast<int>(bus)] = Safe01(volume);
}

float Mixer::masterVolume() const {
  std::lock_guard lock(m_mutex);
  return m_master;
}

float Mixer::busVolume(Bus bus) const {
  std::lock_guard lock(m_mutex);
  return m_bus[static_cast<int>(bus)];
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
  if (m_paused || frames <= 0)
    return;
  for (Voice& v : m_voices)
    MoveOn(v, static_cast<size_t>(frames));
  std::erase_if(m_voices, [](const Voice& v) { return v.position >= v.start.clip->frameCount(); });
}

void Mixer::MoveOn(Voice& v, size_t frames) {
  const size_t size = v.start.clip->frameCount();
  const size_t next = v.position + frames;
  v.position = v.start.loop ? next % size : std::min(next, size);
}

void Mixer::TargetGains(const Voice& v, float gains[2], int channels) const {
  const float g = v.start.volume * v.start.scale * m_bus[static_cast<int>(v.start.bus)] * m_master;
  if (channels == 1) {
    gains[0] = gains[1] = g;
    return;
  }
  // A plain balance: the centre is full on both sides, so unpanned sounds keep their level.
  gains[0] = g * std::min(1.0f, 1 - v.start.pan);
  gains[1] = g * std::min(1.0f, 1 + v.start.pan);
}

void Mixer::Mix(float* out, int frames, int channels) {
  channels = std::clamp(channels, 1, 2);
  std::fill(out, out + static_cast<size_t>(frames) * channels, 0.0f);
  std::lock_guard lock(m_mutex);
  if (m_paused || frames <= 0)
    return;
  constexpr float kToFloat = 1.0f / 32768;
  for (Voice& v : m_voices) {
    float target[2];
    TargetGains(v, target, channels);
    if (v.fresh) {
      v.applied[0] = target[0];
      v.applied[1] = target[1];
      v.fresh = false;
    }
    // Mixing is hearing: a clip started while nobody heard it (a mixer driven by hand) is made
    // now. A device's mixer never gets here, its clips made as their voices start.
    if (v.start.clip->samples.empty() && v.start.clip->library)
      v.start.clip->library->Make(*v.start.clip);
    const std::vector<int16_t>& samples = v.start.clip->samples;
    if (samples.empty())
      continue;
    const float step[2] = {(target[0] - v.applied[0]) / frames,
                           (target[1] - v.applied[1]) / frames};
    float gain[2] = {v.applied[0], v.applied[1]};
    for (int i = 0; i < frames; ++i) {
      if (v.position >= samples.size()) {
        if (!v.start.loop)
          break;
        v.position = 0;
      }
      const float s = samples[v.position++] * kToFloat;
      for (int c = 0; c < channels; ++c) {
        gain[c] += step[c];
        out[i * channels + c] += s * gain[c];
      }
    }
    v.applied[0] = target[0];
    v.applied[1] = target[1];
    if (v.start.loop && v.position >= samples.size())
      v.position = 0;
  }
  std::erase_if(m_voices, [](const Voice& v) {
    return !v.start.loop && v.position >= v.start.clip->frameCount();
  });
  for (int i = 0; i < frames * channels; ++i)
    out[i] = SoftLimit(out[i] * kHeadroom);
}

}  // namespace gb
