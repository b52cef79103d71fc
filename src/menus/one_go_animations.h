#pragma once
// A one-shot animation: "shot" plays it, "back" takes it out. The level badge's animation
// also reaches the level display through it.
#include "engine/anim.h"
#include "engine/object.h"

class OneGoAnimations : public gb::Component {
 public:
  void Awake() override;

  /// Sets the trigger "shot".
  void Action();
  /// Sets the trigger "back" (an animation event or a button).
  void Cut();
  /// An animation event: the first LvlDisplayer shows the new level.
  void NewPlayerLevel();

 private:
  GB_REFLECT_FRIEND(OneGoAnimations);
  gb::Handle<gb::Animator> animator;
};
