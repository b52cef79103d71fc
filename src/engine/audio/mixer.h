#pragma once
// The mixer: every playing voice, summed into the output. The game thread starts and changes
// voices while the audio thread mixes them, so every call takes the mixer's lock; calls are
// short and the lock is held for one block of mixing at most.
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/clip.h"

namespace gb {

/// A playing voice; 0 is none. Ids are never reused, so a stale one just reads as stopped.
using VoiceId = uint64_t;

/// Which volume control a voice answers to besides the master volume.
enum class Bus { Effects, Music };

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
  /// The sum of the voices is turned down by this, so several loud sounds at once fit.
  static constexpr float kHeadroom = 0.7f;
  /// Output level from which the limiter bends peaks toward full scale instead of clipping.
  static constexpr float kKnee = 0.8f;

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
  size_t voiceCount() const;

  /// Volumes 0 to 1, clamped.
  void SetMasterVolume(float volume);
  void SetBusVolume(Bus bus, float volume);
  float masterVolume() const;
  float busVolume(Bus bus) const;

  /// Heard: a device plays the mix, so a library clip's samples are made when a voice of it
  /// starts. Unheard (the null backend), voices only move on and no clip is synthesised.
  void SetHeard(bool heard);
  bool heard() const;

  /// Paused: silence, and voices stand still.
  void SetPaused(bool paused);
  bool paused() const;

  /// Moves every voice on by `frames` samples without making sound (the null backend).
  void Advance(long long frames);
  /// Writes `frames` frames of `channels` interleaved floats (1 or 2) and moves voices on.
  void Mix(float* out, int frames, int channels);

 private:
  struct Voice {
    VoiceId id = 0;
    VoiceStart start;
    size_t position = 0;    // samples into the clip
    float applied[2] = {};  // gains of the last block, ramped from to avoid clicks
    bool fresh = true;
  };
  Voice* FindLocked(VoiceId id);
  // Moves a voice on by `frames` samples without sound (a looping one wraps).
  static void MoveOn(Voice& v, size_t frames);
  const Voice* FindLocked(VoiceId id) const;
  void TargetGains(const Voice& v, float gains[2], int channels) const;

  mutable std::mutex m_mutex;
  std::vector<Voice> m_voices;
  VoiceId m_nextId = 1;
  float m_master = 1;
  float m_bus[2] = {1, 1};
  bool m_paused = false;
  bool m_heard = false;
};

}  // namespace gb
