#pragma once
// The floating bar of a fighter: a hit-point fill and a shield fill over a frame, hidden until
// its values change, then shown with a wiggle for 3 s after the last change. A fill is the
// x scale of its sprite, whose pivot sits at its left end.
#include "engine/anim.h"
#include "engine/object.h"
#include "engine/sprite.h"

class LifeBar : public gb::Component {
 public:
  float hp = 0;
  float maxHp = 0;
  float shield = 0;
  float maxShield = 0;
  gb::Handle<gb::SpriteRenderer> hpBar;
  gb::Handle<gb::SpriteRenderer> shieldBar;
  gb::Handle<gb::SpriteRenderer> barBoard;

  void Awake() override;
  void Update() override;

  /// Shows the bar with a wiggle and restarts the hide timer; nothing once hp is at 0.
  void WiggleAnimation();
  /// Animation event of the wiggle.
  void GoBackToIdle();
  void Summoned();
  gb::Routine DisplayTimer();

  /// A share of a maximum from 0 to 1; 0 when there is no maximum.
  static float Share(float value, float maximum);
  bool shown() const;

 private:
  GB_REFLECT_FRIEND(LifeBar);
  gb::Handle<gb::Animator> animator;

  void Show(bool shown);
};
