#pragma once
// One tab of the main menu: its animation shows whether it is the selected tab.
#include "engine/anim.h"
#include "engine/object.h"

class TabAnimator : public gb::Component {
 public:
  /// This tab is the selected one; the scene sets which tab starts on.
  bool isThisOn = false;

  void Awake() override;
  /// Sets the animation bool "OnAndOff" to isThisOn.
  void Update() override;

  /// An animation event: sets the trigger "Still".
  void StayLikeThis();

 private:
  GB_REFLECT_FRIEND(TabAnimator);
  gb::Handle<gb::Animator> animator;
};
