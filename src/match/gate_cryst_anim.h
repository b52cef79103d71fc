#pragma once
// One of the four gate crystals on the match screen; opens when its gate is won.
#include "engine/anim.h"
#include "engine/object.h"

class GateCrystAnim : public gb::Component {
 public:
  void Awake() override;

  void OpenGate();
  /// Animation event: holds the crystal open.
  void KeepOpen();

 private:
  GB_REFLECT_FRIEND(GateCrystAnim);
  void Trigger(const char* name);
  gb::Handle<gb::Animator> animator;
};
