#pragma once
// The hero's level badge and experience bar; a level gained while the menu is open plays the
// level-up sequence (the bar's board flashes with a sound, then the badge animates and switches
// the number at its own moment).
#include "engine/anim.h"
#include "engine/audio.h"
#include "engine/object.h"
#include "engine/ui.h"

class DataDisplayer;

class LvlDisplayer : public gb::Component {
 public:
  gb::Handle<gb::UiText> levelText;
  gb::Handle<gb::Animator> badgeAnimator;
  gb::Handle<gb::Animator> barBoardAnim;
  gb::Handle<gb::UiImage> barImage;
  /// Share of the remaining distance the bar closes per frame tick, 0 to 1.
  float barSpeed = 0.1f;
  const gb::AudioClip* levelUpClip = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;

  /// The level-up sequence, started and stopped by its name "LevelUp".
  gb::Routine LevelUp();
  /// Shows the hero's level now (the badge animation calls it through OneGoAnimations).
  void NewLevel();

 private:
  GB_REFLECT_FRIEND(LvlDisplayer);
  float expToDisplay = 0;
  float oldExp = 0;
  int levelToDisplay = 0;
  int oldLevel = 0;
  gb::Handle<DataDisplayer> dataDisplayer;
};
