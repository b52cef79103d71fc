#pragma once
// The marker every gadget carries: the gadget power-up finds the gadgets by it. It also wears
// the gadget down by overload: every 15 s of fighting the gadget takes a hit of 35 from itself.
#include "engine/audio.h"
#include "engine/object.h"

class Life_Attributes;

class GadgetID : public gb::Component {
 public:
  /// Played by the gadget's death animation.
  const gb::AudioClip* dieCry = nullptr;

  /// Attack power of one overload hit; it passes defence and shield like any hit.
  static constexpr int kOverloadPower = 35;

  void Start() override;
  void Update() override;

  /// Animation event of every gadget's death animation.
  void DeathHasSound();

 private:
  GB_REFLECT_FRIEND(GadgetID);
  float timeBtwOverload = 15;
  float sTartTimeBtwOverload = 15;
  gb::Handle<Life_Attributes> life;
};
