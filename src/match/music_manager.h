#pragma once
// A three-theme player: the overworld theme from the start, the wave theme on demand, and a
// victory sequence that fades out, plays the victory theme once and returns to the overworld.
#include "engine/audio.h"
#include "engine/object.h"

class MusicManager : public gb::Component {
 public:
  const gb::AudioClip* overWorldTheme = nullptr;
  const gb::AudioClip* waveTheme = nullptr;
  const gb::AudioClip* victoryTheme = nullptr;
  /// Volume of all three themes, 0 to 1; from it the victory fade takes 2 s.
  float perfectVolume = 1;

  void Start() override;

  void WaveMusicOn();
  void VictorMusicOnString();
  gb::Routine VictoryMusicOn();

 private:
  GB_REFLECT_FRIEND(MusicManager);
  void PlayTheme(const gb::AudioClip* theme, bool loop);
  gb::Handle<gb::AudioSource> source;
};
