#include "combat/display_bar.h"

#include "combat/life_attributes.h"
#include "combat/life_bar.h"
#include "engine/log.h"
#include "engine/render.h"
#include "engine/world.h"

// Falls back to the fighter's own position when no bar point is set.
gb::Vec3 DisplayBar::BarPoint() const {
  return (barPosition ? barPosition->transform() : transform()).position();
}

void DisplayBar::Awake() {
  lifeAttributes = GetComponent<Life_Attributes>();
  if (!barPrefab) {
    gb::Log::Warning(gameObject().name() + " has a DisplayBar without a barPrefab");
    return;
  }
  thisBar = Instantiate(barPrefab, BarPoint());
  barValues = thisBar ? thisBar->GetComponent<LifeBar>() : nullptr;
}

void DisplayBar::CopyValues() {
  if (!lifeAttributes || !barValues)
    return;
  barValues->hp = static_cast<float>(lifeAttributes->hP);
  barValues->maxHp = static_cast<float>(lifeAttributes->maxHP);
  barValues->shield = static_cast<float>(lifeAttributes->shieldValue);
  barValues->maxShield = static_cast<float>(lifeAttributes->shieldMaxValue);
}

void DisplayBar::Start() {
  CopyValues();
}

void DisplayBar::Update() {
  // Removing the bar clears `barValues`, so the copy below returns at once for a dead fighter.
  if (lifeAttributes && !lifeAttributes->isAlive)
    RemoveBar();
  CopyValues();
}

void DisplayBar::LateUpdate() {
  // The bar is drawn where the fighter's picture is, blended between physics ticks; placed at
  // the tick positions alone it would step at the tick rate beside a smoothly moving body.
  if (thisBar)
    thisBar->transform().SetPosition(
        gb::DrawnPositionOf(world(), barPosition ? *barPosition : gameObject()));
  if (!lifeAttributes)
    return;
  const int hp = lifeAttributes->hP;
  const int shield = lifeAttributes->shieldValue;
  // The first look comes after every start-up bonus (difficulty, upgrades): those are the
  // starting values, not a hit, so the bar does not wiggle at spawn.
  if (primed && (hp != oldhp || shield != oldShield) && barValues)
    barValues->WiggleAnimation();
  oldhp = hp;
  oldShield = shield;
  primed = true;
}

void DisplayBar::FixedUpdate() {
  if (thisBar)
    thisBar->transform().SetPosition(BarPoint());
}

void DisplayBar::OnDestroy() {
  RemoveBar();  // a fighter removed alive takes its bar along
}

// Runs at the death and again from OnDestroy; with the handles cleared, the second call finds
// nothing to destroy.
void DisplayBar::RemoveBar() {
  if (thisBar)
    Destroy(thisBar.get());
  thisBar = nullptr;
  barValues = nullptr;
}

GB_REFLECT(DisplayBar) {
  gb::Reflect<DisplayBar>("DisplayBar")
      .Field("lifeAttributes", &DisplayBar::lifeAttributes)
      .Field("barPrefab", &DisplayBar::barPrefab)
      .Field("thisBar", &DisplayBar::thisBar)
      .Field("barValues", &DisplayBar::barValues)
      .Field("barPosition", &DisplayBar::barPosition)
      .Field("oldhp", &DisplayBar::oldhp)
      .Field("oldShield", &DisplayBar::oldShield);
}
