#pragma once
// The mission window's zone carousel: arrows step through the zone screens, the go button
// opens the shown zone's panel of area buttons, the back button returns to the carousel.
#include "engine/anim.h"
#include "engine/object.h"
#include "engine/ui.h"

class ZoneSelectionManager : public gb::Component {
 public:
  gb::Handle<gb::Animator> screenAnimator;
  /// Number of the last zone screen.
  int screenMaxCounter = 3;
  gb::Handle<gb::GameObject> mainScreen;
  gb::Handle<gb::GameObject> zone1;
  gb::Handle<gb::GameObject> zone2;
  gb::Handle<gb::GameObject> backButton;
  gb::Handle<gb::UiButton> goButton;

  /// The go button's state and the carousel's animation integer "counter".
  void Update() override;

  void LeftArrow();
  void RightArrow();
  void GoButton();
  void BackButton();

  /// The zone screen shown now: 1 zone 1, 2 zone 2, 3 a screen that cannot be entered.
  int screen() const { return screenCounter; }

 private:
  GB_REFLECT_FRIEND(ZoneSelectionManager);
  void OpenPanel(gb::GameObject* panel);
  int screenCounter = 1;
  int screenMinCounter = 1;
};
