#pragma once
// The mixer: every playing voice, summed by bus into the output through a limiter. The game
// thread starts and changes voices while the audio thread mixes them, so every call takes the
// mixer's lock; calls are short and the lock is held for one block of mixing at most.
//
// Nothing starts or stops with a step: a voice fades in when it starts and out when it stops or
// is stolen, and a pause fades the whole mix out and back in, each over kRampSeconds.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/clip.h"

namespace gb {

/// A playing voice; 0 is none. Ids are never reused, so a stale one just reads as stopped.
using VoiceId = uint64_t;

/// Which part of the mix a voice belongs to: each has a level set by the game's content and a
/// volume the player sets.
enum class Bus { Effects, Music, Interface };
inline constexpr int kBusCount = 3;

/// The limiter: above `threshold` the mix is turned down within `attack` seconds and comes back
/// over `release` seconds, so loud moments keep their shape instead of being bent sample by
/// sample.
struct LimiterSettings {
  float threshold = 0.8f;
  float attack = 0.002f;
  float release = 0.25f;
};

/// What the last blocks of mixing did, for measuring a mix offline.
struct MixStats {
  /// Frames mixed while not paused.
  long long frames = 0;
  /// Frames on which the limiter held the mix down by more than 0.1 dB.
  long long limitedFrames = 0;
  /// Sums of squares of each bus's own sound, before the limiter (channel mean).
  double busSquares[kBusCount] = {};
  /// Sum of squares of the output.
  double outSquares = 0;
  /// Largest step between two output samples of one channel.
  float largestStep = 0;
};
struct VoiceStart {
  const AudioClip* clip = nullptr;
  /// The source's volume, 0 to 1; follows the source while it lives.
  float volume = 1;
  /// Times the volume: a one-shot's volume scale, 0 to 1.
  float scale = 1;
  /// -1 full left, 0 centre, 1 full right.
  float pan = 0;
  bool loop = false;
  Bus bus = Bus::Effects;
  /// The source that started it (0: none), for volume changes and stopping all of its voices.
  uint64_t owner = 0;
};

class Mixer {
 public:
  /// More voices than this steal the oldest effect; music is never stolen.
  static constexpr size_t kMaxVoices = 48;
  /// Room for voices still fading out after a stop or a steal.
  static constexpr size_t kFadingVoices = 16;
  /// The sum of the voices is turned down by this, so several loud sounds at once fit.
  static constexpr float kHeadroom = 0.7f;
  /// Output level from which what gets past the limiter's attack is bent toward full scale
  /// instead of clipping.
  static constexpr float kKnee = 0.8f;
  /// Seconds of every fade in and out of a voice or of the whole mix.
  static constexpr float kRampSeconds = 0.005f;

  /// Starts a voice at the clip's beginning; 0 when there is no clip or no free voice.
  VoiceId Play(const VoiceStart& start);
  void Stop(VoiceId id);
  bool IsPlaying(VoiceId id) const;
  /// Seconds into the clip; 0 for a stopped voice.
  float Position(VoiceId id) const;
  void SetLoop(VoiceId id, bool loop);
  /// Sets the volume of every voice of a source (clamped to 0..1).
  void SetOwnerVolume(uint64_t owner, float volume);
  /// The source goes: its voices play on, without it.
  void Disown(uint64_t owner);
  bool HasVoices(uint64_t owner) const;
  /// Voices playing; those fading out after a stop no longer count.
  size_t voiceCount() const;

  /// Volumes 0 to 1, clamped: the player's.
  void SetMasterVolume(float volume);
  void SetBusVolume(Bus bus, float volume);
  float masterVolume() const;
  float busVolume(Bus bus) const;
  /// Levels 0 to 1, clamped: the game's balance of its buses, from content.
  void SetBusLevel(Bus bus, float level);
  float busLevel(Bus bus) const;
  void SetLimiter(const LimiterSettings& limiter);

  /// Heard: a device plays the mix, so a library clip's samples are made when a voice of it
  /// starts. Unheard (the null backend), voices only move on and no clip is synthesised.
  void SetHeard(bool heard);
  bool heard() const;

  /// Paused: the mix fades to silence, then voices stand still.
  void SetPaused(bool paused);
  bool paused() const;

  /// Moves every voice on by `frames` samples without making sound (the null backend).
  void Advance(long long frames);
  /// Writes `frames` frames of `channels` interleaved floats (1 or 2) and moves voices on.
  void Mix(float* out, int frames, int channels);
  /// What mixing has done since the last call, then starts counting again.
  MixStats TakeStats();

 private:
  struct Voice {
    VoiceId id = 0;
    VoiceStart start;
    size_t position = 0;    // samples into the clip
    float applied[2] = {};  // gains of the last block, ramped from to avoid clicks
    float fade = 0;         // 0 to 1: the fade in at its start and out when it stops
    bool stopping = false;  // fading out; gone once the fade reaches 0
  };
  Voice* FindLocked(VoiceId id);
  const Voice* FindLocked(VoiceId id) const;
  // Moves a voice on by `frames` samples without sound (a looping one wraps).
  static void MoveOn(Voice& v, size_t frames);
  void TargetGains(const Voice& v, float gains[2], int channels) const;
  void StopLocked(Voice& v);
  void MixVoice(Voice& v, float* bus, int frames, int channels);
  void Limit(float* out, int frames, int channels);

  mutable std::mutex m_mutex;
  std::vector<Voice> m_voices;
  std::vector<float> m_busMix[kBusCount];  // one block of each bus
  VoiceId m_nextId = 1;
  float m_master = 1;
  float m_volume[kBusCount] = {1, 1, 1};
  float m_level[kBusCount] = {1, 1, 1};
  LimiterSettings m_limiter;
  float m_limitGain = 1;  // the limiter's gain now
  float m_pauseFade = 1;  // 1 playing, 0 paused: the whole mix fades between them
  float m_last[2] = {};   // the last output sample of each channel
  bool m_paused = false;
  bool m_heard = false;
  MixStats m_stats;
};

}  // namespace gb
