#pragma once
// The hero window's figures: what the upgrades give the hero and its gadgets now, each beside
// what the next level of its track adds. The hero's own base values are read from its template,
// so they are written once.
#include "engine/object.h"
#include "engine/ui.h"

/// One figure: its value now and what one more level of its track adds.
struct HeroFigure {
  int now;
  int nextBonus;
};

class HeroStats : public gb::Component {
 public:
  /// The hero's template: its PlayerAttackSet and Life_Attributes give the base values.
  const gb::Template* hero = nullptr;
  gb::Handle<gb::UiText> level;
  gb::Handle<gb::UiText> attackPower, attackNext;
  gb::Handle<gb::UiText> hitPoints, hitPointsNext;
  gb::Handle<gb::UiText> defense, defenseNext;
  gb::Handle<gb::UiText> turretPower, turretNext;
  gb::Handle<gb::UiText> shieldStrength, shieldNext;

  void Awake() override;
  void Update() override;

  // The figures from the progress values, as the match applies them when it starts.
  HeroFigure Attack() const;
  HeroFigure HitPoints() const;
  HeroFigure Defense() const;
  /// The turret's attack bonus.
  static HeroFigure Turret();
  /// The shield's strength bonus.
  static HeroFigure Shield();

 private:
  int m_baseAttack = 0;
  int m_baseHitPoints = 0;
  int m_baseDefense = 0;
};
