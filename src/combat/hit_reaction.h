#pragma once
// How an enemy answers a hit that lands: its sprite flashes light and fades back, and it is
// knocked a short way away from what hit it, so every shot that tells is seen to tell.
#include "engine/object.h"
#include "engine/sprite.h"

class HitReaction : public gb::Component {
 public:
  /// Colour of the flash; its alpha is the strength at the moment of the hit (0 to 1).
  gb::Color flashColor{1, 1, 1, 0.85f};
  /// Seconds of game time the flash takes to fade out.
  float flashSeconds = 0.12f;
  /// Metres the knock moves the fighter, away from the attacker.
  float knockMetres = 0.2f;
  /// Seconds of game time the knock is spread over.
  float knockSeconds = 0.08f;

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;

  /// A hit landed; `attacker` (the shot, blade or fighter that dealt it) may be null.
  void Hit(const gb::GameObject* attacker);

 private:
  GB_REFLECT_FRIEND(HitReaction);
  gb::Handle<gb::SpriteRenderer> rend;
  float flashLeft = 0;
  float knockLeft = 0;
  /// -1 to the left, 1 to the right.
  float knockDirection = 0;

  float AwayFrom(const gb::GameObject* attacker) const;
};
