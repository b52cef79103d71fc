#pragma once
// The match's music player: loops the area's battle music and fades it into a jingle when a
// gate opens, the area is cleared or the hero dies; lowers it under the pause menu.
#include "engine/audio.h"
#include "engine/object.h"

class DJManager : public gb::Component {
 public:
  const gb::AudioClip* battleMusic = nullptr;
  const gb::AudioClip* areaClearClip = nullptr;
  const gb::AudioClip* gameOverClip = nullptr;
  const gb::AudioClip* gateCompleteClip = nullptr;
  /// Normal volume of the music and the jingles, 0 to 1.
  float desiredVolume = 1;
  /// Seconds of the fade-out before a jingle; must be positive.
  float fadeTime = 1;

  void Awake() override;

  void StartPlayingMusic();
  void PauseVolume();
  void ResumeVolume();
  /// Fade routines; the match state starts them as its own.
  gb::Routine GateCompletePlayJingle();
  gb::Routine AreaClearClip();
  gb::Routine GameOverClip();

 private:
  GB_REFLECT_FRIEND(DJManager);
  gb::Routine FadeInto(const gb::AudioClip* jingle);
  gb::Handle<gb::AudioSource> audioSource;
};
