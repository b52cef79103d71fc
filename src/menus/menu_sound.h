#pragma once
// A menu sound: played by an animation event ("PlaySound") or, with a button on the same object,
// on every click of it, so each tap in the menu is answered by a sound.
#include "engine/audio.h"
#include "engine/object.h"

class MenuSound : public gb::Component {
 public:
  const gb::AudioClip* clip = nullptr;
  /// 0 to 1.
  float volume = 0.7f;
  /// Play on every click of the button on this object.
  bool onClick = true;

  void Awake() override;

  void PlaySound();
};
