/*
 * Plays one theme at a time through a single AudioSource, with each switch going through
 * PlayTheme, which also restores the volume a fade has lowered.
 */
#include "match/music_manager.h"

#include "engine/log.h"

void MusicManager::Start() {
  source = GetComponent<gb::AudioSource>();
  if (!source) {
    gb::Log::Error("MusicManager on '" + gameObject().path() + "' has no AudioSource");
    return;
  }
  PlayTheme(overWorldTheme, true);
}

// Uses source unchecked, so callers must test it first.
void MusicManager::PlayTheme(const gb::AudioClip* theme, bool loop) {
  source->loop = loop;
  source->clip = theme;
  source->volume = perfectVolume;
  source->Play();
}

void MusicManager::WaveMusicOn() {
  // A victory sequence left running would keep fading the wave theme and then replace it.
  StopRoutine("VictoryMusicOn");
  if (!source)
    return;
  source->Stop();
  PlayTheme(waveTheme, true);
}

void MusicManager::VictorMusicOnString() {
  // Started by name so that WaveMusicOn can stop it by the same name.
  StartRoutine("VictoryMusicOn");
}

gb::Routine MusicManager::VictoryMusicOn() {
  if (!source)
    co_return;
  while (source && source->volume > 0) {
    // The step scales with perfectVolume: from 0.8 the volume drops 0.4 per second.
    source->volume += perfectVolume * time().deltaTime * -0.5f;
    co_await gb::NextFrame{};
  }
  // The source may have been destroyed during a wait, so it is tested again after each one.
  if (!source)
    co_return;
  source->Stop();
  PlayTheme(victoryTheme, false);
  co_await gb::Wait{victoryTheme ? victoryTheme->length() : 0.0f};
  if (!source)
    co_return;
  source->Stop();
  PlayTheme(overWorldTheme, true);
}

GB_REFLECT(MusicManager) {
  gb::Reflect<MusicManager>("MusicManager")
      .Field("overWorldTheme", &MusicManager::overWorldTheme)
      .Field("waveTheme", &MusicManager::waveTheme)
      .Field("victoryTheme", &MusicManager::victoryTheme)
      .Field("perfectVolume", &MusicManager::perfectVolume)
      .Message("WaveMusicOn", &MusicManager::WaveMusicOn)
      .Message("VictorMusicOnString", &MusicManager::VictorMusicOnString)
      .Routine("VictoryMusicOn", &MusicManager::VictoryMusicOn);
}
