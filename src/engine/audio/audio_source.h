#pragma once
// A sound source on an object: one clip it plays, stops and loops, plus one-shots on top.
// Without an installed AudioSystem (tests of other parts) every call is a quiet no-op.
#include <cstdint>

#include "engine/audio/clip.h"
#include "engine/audio/mixer.h"
#include "engine/object.h"

namespace gb {

class AudioSystem;

class AudioSource : public Component {
 public:
  AudioSource();

  /// The clip Play plays; null for none.
  const AudioClip* clip = nullptr;
  /// 0 to 1. Read every frame, so fades can write it each frame; values outside are clamped
  /// (the field itself is set back to the clamped value).
  float volume = 1;
  /// Play repeats the clip until Stop; may be changed while it plays.
  bool loop = false;
  /// Plays the clip as soon as the object wakes.
  bool playOnAwake = false;
  /// Mixed under the music volume instead of the effects volume.
  bool music = false;

  /// Plays `clip` from its start, cutting the clip this source was playing.
  void Play();
  /// Stops the clip of Play; one-shots already started play to their end.
  void Stop();
  /// True while the clip of Play sounds (one-shots do not count).
  bool isPlaying() const;
  /// Plays a clip once over whatever plays, at `volume` × `volumeScale` (0 to 1). It follows
  /// this source's volume, and plays to its end even if the object goes.
  void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1);
  /// Seconds into the clip of Play; 0 when stopped.
  float playbackTime() const;

  /// Plays a clip once at a world position, panned against the AudioListener (centred when
  /// there is none), at `volume` (0 to 1), on the effects bus unless told otherwise.
  static void PlayClipAtPoint(World& world, const AudioClip* clip, Vec3 position, float volume = 1,
                              Bus bus = Bus::Effects);
  /// Plays a clip once, centred in both speakers wherever the listener is: the game's interface
  /// sounds (on the interface bus) and the match's one-shots, which have no place in the world
  /// to come from.
  static void PlayClipUnpanned(World& world, const AudioClip* clip, float volume = 1,
                               Bus bus = Bus::Effects);

  void Awake() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  AudioSystem* system() const;
  /// Once a frame: hands the volume and loop flag to the mixer; stops the clip on an object
  /// that was hidden or a source that was disabled. False once no voice of it is left.
  bool Sync(Mixer& mixer);
  float ClampedVolume();
  /// A voice of `played` on this source: its volume, bus and owner.
  VoiceStart VoiceOf(const AudioClip* played);
  static void PlayOnce(World& world, const AudioClip* clip, float volume, const Vec3* position,
                       Bus bus);

  VoiceId m_voice = 0;
  uint64_t m_owner;
};

}  // namespace gb
