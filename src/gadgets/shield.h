#pragma once
// The shield gadget: its life component's shield layer takes the hits first. The layer is
// raised by an animation, breaks when used up, and is raised again after a pause.
#include "engine/anim.h"
#include "engine/audio.h"
#include "engine/object.h"

class Life_Attributes;

class Shield : public gb::Component {
 private:
  GB_REFLECT_FRIEND(Shield);
  float timeBtwShield = 5;

 public:
  /// Seconds before a broken shield is raised again.
  float startTimeBtwShield = 0;
  /// Full shield strength; + 15 per shield upgrade level at start, then given to the life.
  int shieldMaxValue = 0;
  gb::Handle<gb::Animator> animator;
  /// The life's shield strength, copied every frame tick (for display).
  int shieldValue = 0;
  /// Played as the shield is raised and as it breaks.
  const gb::AudioClip* raiseSound = nullptr;
  const gb::AudioClip* breakSound = nullptr;

 private:
  bool shieldBrokenAnim = false;
  bool isAlive = false;
  bool dieAnimPlayed = false;
  bool shieldIsUP = false;

 public:
  void Awake() override;
  void Start() override;
  void Update() override;

  /// Animation events of the raising animation: the refill, then the shield stands.
  void ShieldGeneration();
  void Shielded();
  void GoBackToIdle();
  void BoomByebye();

  bool isUp() const { return shieldIsUP; }

 private:
  Life_Attributes* Life() const;
  void PlaySound(const gb::AudioClip* clip) const;
};
