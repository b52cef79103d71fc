/*
 * Plays everything through the one audio source found in Awake(), so music and jingles replace
 * each other. The three jingle routines share FadeInto(), which lowers the running clip over
 * several frames before it swaps; without a source, each request is dropped.
 */
#include "match/dj_manager.h"

#include "engine/log.h"

void DJManager::Awake() {
  audioSource = GetComponent<gb::AudioSource>();
  if (!audioSource)
    gb::Log::Error("DJManager on '" + gameObject().path() + "' has no AudioSource");
}

void DJManager::StartPlayingMusic() {
  if (!audioSource)
    return;
  // Volume and loop are set again on each start, because a jingle leaves looping off and a pause
  // leaves the volume lowered.
  audioSource->volume = desiredVolume;
  audioSource->clip = battleMusic;
  audioSource->loop = true;
  audioSource->Play();
}

void DJManager::PauseVolume() {
  if (audioSource)
    audioSource->volume = 0.3f;
}

void DJManager::ResumeVolume() {
  if (audioSource)
    audioSource->volume = desiredVolume;
}

gb::Routine DJManager::GateCompletePlayJingle() {
  return FadeInto(gateCompleteClip);
}
gb::Routine DJManager::AreaClearClip() {
  return FadeInto(areaClearClip);
}
gb::Routine DJManager::GameOverClip() {
  return FadeInto(gameOverClip);
}

gb::Routine DJManager::FadeInto(const gb::AudioClip* jingle) {
  if (!audioSource)
    co_return;
  // The fall per second is the start volume over fadeTime, so a fade lasts about fadeTime.
  // A fade time of 0 or less (a scene fault) cuts straight to the jingle instead of dividing
  // by it.
  const float startVolume = audioSource->volume;
  // The source is tested again on each pass, since it can disappear between two frames.
  while (fadeTime > 0 && audioSource && audioSource->volume > 0) {
    // From volume 0.8 with a fadeTime of 1, a frame of 0.1 seconds takes off 0.08, so about ten
    // such frames reach silence.
    audioSource->volume -= startVolume * time().deltaTime / fadeTime;
    co_await gb::NextFrame{};
  }
  if (!audioSource)
    co_return;
  // Stopping comes before the volume is restored, or the faded music would sound again at full
  // strength.
  audioSource->Stop();
  audioSource->volume = desiredVolume;
  audioSource->clip = jingle;
  audioSource->loop = false;
  audioSource->Play();
}

GB_REFLECT(DJManager) {
  gb::Reflect<DJManager>("DJManager")
      .Field("battleMusic", &DJManager::battleMusic)
      .Field("areaClearClip", &DJManager::areaClearClip)
      .Field("gameOverClip", &DJManager::gameOverClip)
      .Field("gateCompleteClip", &DJManager::gateCompleteClip)
      .Field("desiredVolume", &DJManager::desiredVolume)
      .Field("fadeTime", &DJManager::fadeTime)
      .Message("StartPlayingMusic", &DJManager::StartPlayingMusic)
      .Message("PauseVolume", &DJManager::PauseVolume)
      .Message("ResumeVolume", &DJManager::ResumeVolume)
      .Routine("GateCompletePlayJingle", &DJManager::GateCompletePlayJingle)
      .Routine("AreaClearClip", &DJManager::AreaClearClip)
      .Routine("GameOverClip", &DJManager::GameOverClip);
}
