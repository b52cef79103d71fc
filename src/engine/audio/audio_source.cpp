/*
 * Starts, stops and follows the mixer voices of one source. Each voice a source starts carries its
 * owner id, while m_voice names just the one begun by Play, so Stop and playbackTime leave
 * one-shots alone. Starting a voice also puts the source on the AudioSystem's list, whose frame
 * step calls Sync until no voice is left. The static one-shots belong to no source and are not
 * followed once started.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <atomic>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/log.h"
#include "engine/world.h"

namespace gb {

namespace {
std::atomic<uint64_t> g_nextOwner{1};
}

AudioSource::AudioSource() : m_owner(g_nextOwner++) {}

AudioSystem* AudioSource::system() const {
  return world().service<AudioSystem>();
}

// A NaN is the one value unequal to itself; std::clamp would pass it on, so it becomes 0 here. A
// volume of 1.4 is set back to 1.
float AudioSource::ClampedVolume() {
  volume = volume == volume ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  return volume;
}

void AudioSource::Play() {
  AudioSystem* sys = system();
  if (!sys)
    return;
  Mixer& mixer = sys->mixer();
  // Stopped before the clip is checked, so Play with no clip still silences the old one.
  mixer.Stop(m_voice);
  m_voice = 0;
  if (!clip) {
    Log::Warning("AudioSource on '" + gameObject().path() + "' has no clip to play");
    return;
  }
  VoiceStart start = VoiceOf(clip);
  start.loop = loop;
  m_voice = mixer.Play(start);
  sys->Track(*this);
}

void AudioSource::Stop() {
  if (AudioSystem* sys = system())
    sys->mixer().Stop(m_voice);
  m_voice = 0;
}

bool AudioSource::isPlaying() const {
  AudioSystem* sys = system();
  return sys && sys->mixer().IsPlaying(m_voice);
}

float AudioSource::playbackTime() const {
  AudioSystem* sys = system();
  return sys ? sys->mixer().Position(m_voice) : 0.0f;
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
  AudioSystem* sys = system();
  if (!sys)
    return;
  if (!oneShot) {
    Log::Warning("PlayOneShot on '" + gameObject().path() + "' was given no clip");
    return;
  }
  VoiceStart start = VoiceOf(oneShot);
  // Kept apart from the volume, which Sync hands over again each frame: volume 0.5 with a scale of
  // 0.5 sounds at 0.25.
  start.scale = volumeScale;
  // The voice id is dropped, so from here on only the owner id reaches this voice.
  sys->mixer().Play(start);
  sys->Track(*this);
}

void AudioSource::PlayClipAtPoint(World& world, const AudioClip* clip, Vec3 position, float volume,
                                  Bus bus) {
  PlayOnce(world, clip, volume, &position, bus);
}

void AudioSource::PlayClipUnpanned(World& world, const AudioClip* clip, float volume, Bus bus) {
  PlayOnce(world, clip, volume, nullptr, bus);
}

void AudioSource::PlayOnce(World& world, const AudioClip* clip, float volume, const Vec3* position,
                           Bus bus) {
  AudioSystem* sys = world.service<AudioSystem>();
  if (!sys)
    return;
  if (!clip) {
    Log::Warning("A one-shot was given no clip");
    return;
  }
  VoiceStart start;
  start.clip = clip;
  start.volume = volume;
  start.bus = bus;
  if (position)
    if (const AudioListener* listener = world.FindObjectOfType<AudioListener>())
      start.pan = listener->PanOf(*position);
  sys->mixer().Play(start);
}

// Pan is taken here, once per voice; Sync does not renew it, so a moving source keeps the pan it
// started with.
VoiceStart AudioSource::VoiceOf(const AudioClip* played) {
  VoiceStart start;
  start.clip = played;
  start.volume = ClampedVolume();
  start.bus = music ? Bus::Music : Bus::Effects;
  start.owner = m_owner;
  // A source in the world is heard from where it stands on screen; music stays centred.
  if (!music)
    if (const AudioListener* listener = world().FindObjectOfType<AudioListener>())
      start.pan = listener->PanOf(transform().position());
  return start;
}

bool AudioSource::Sync(Mixer& mixer) {
  // Like any component, a hidden or disabled source falls silent; its one-shots play on.
  if (!isActiveAndEnabled() && m_voice) {
    mixer.Stop(m_voice);
    m_voice = 0;
  }
  mixer.SetOwnerVolume(m_owner, ClampedVolume());
  mixer.SetLoop(m_voice, loop);
  // The clip ended by itself. One-shots may still sound, so the owner's voices decide whether the
  // source stays listed.
  if (m_voice && !mixer.IsPlaying(m_voice))
    m_voice = 0;
  return mixer.HasVoices(m_owner);
}

void AudioSource::Awake() {
  if (playOnAwake && clip)
    Play();
}

void AudioSource::OnDestroy() {
  if (AudioSystem* sys = system()) {
    sys->mixer().Stop(m_voice);
    sys->mixer().Disown(m_owner);
    // The system holds a bare pointer to this source, so it must leave the list before the object
    // goes.
    sys->Untrack(*this);
  }
  m_voice = 0;
}

}  // namespace gb

using gb::AudioSource;

GB_REFLECT(AudioSource) {
  gb::Reflect<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("music", &AudioSource::music)
      .Message("Play", &AudioSource::Play)
      .Message("Stop", &AudioSource::Stop);
}
