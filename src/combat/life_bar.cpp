/*
 * Draws a fighter's hit points and shield as two scaled sprites and decides when they are seen.
 * Update turns the current values into fills each frame, even while the bar is hidden, so it is
 * right when it appears. WiggleAnimation shows the bar and starts DisplayTimer, which hides it
 * again.
 */
#include "combat/life_bar.h"

namespace {

// The animator parameters this code sets, checked against the controllers at load.
const gb::AnimName kWiggle{"LifeBar", "wiggle", gb::AnimName::Trigger};
const gb::AnimName kGoBackToIdle{"LifeBar", "goBackToIdle", gb::AnimName::Trigger};

// Changes the x scale alone; the sprite's own height and depth scale are kept.
void SetFill(const gb::Handle<gb::SpriteRenderer>& bar, float share) {
  if (!bar)
    return;
  gb::Transform& t = bar->transform();
  const gb::Vec3 s = t.localScale();
  t.SetLocalScale({share, s.y, s.z});
}

}  // namespace

float LifeBar::Share(float value, float maximum) {
  // Written as a negated test so that a NaN maximum also gives 0, as zero and negative ones do.
  if (!(maximum > 0))
    return 0;
  const float share = value / maximum;
  // Limits the fill to the frame: 30 of 120 gives 0.25, 150 of 100 gives 1 and -5 of 100 gives 0.
  // A NaN share fails both tests and ends as 0.
  return share >= 1 ? 1 : share > 0 ? share : 0;
}

void LifeBar::Awake() {
  animator = GetComponent<gb::Animator>();
  Show(false);
}

void LifeBar::Update() {
  SetFill(hpBar, Share(hp, maxHp));
  SetFill(shieldBar, Share(shield, maxShield));
}

void LifeBar::Show(bool on) {
  if (hpBar)
    hpBar->SetEnabled(on);
  if (barBoard)
    barBoard->SetEnabled(on);
  // A fighter without a shield shows no shield fill at all.
  if (shieldBar)
    shieldBar->SetEnabled(on && maxShield > 0);
}

// The frame speaks for the whole bar; a bar without one is judged by its hit-point fill.
bool LifeBar::shown() const {
  return barBoard ? barBoard->enabled() : hpBar && hpBar->enabled();
}

void LifeBar::WiggleAnimation() {
  // hp must be up to date before the call. At 0 the method leaves a timer already running to hide
  // the bar on its own schedule.
  if (!(hp > 0))
    return;
  Show(true);
  if (animator)
    animator->SetTrigger(kWiggle);
  // Without the stop, an earlier timer would hide the bar too soon: after wiggles at 0 s and 2 s
  // it would vanish at 3 s instead of 5 s.
  StopRoutine("DisplayTimer");
  StartRoutine("DisplayTimer");
}

gb::Routine LifeBar::DisplayTimer() {
  if (animator)
    animator->SetTrigger(kWiggle);
  co_await gb::Wait{3};
  Show(false);
}

void LifeBar::GoBackToIdle() {
  if (animator)
    animator->SetTrigger(kGoBackToIdle);
}

void LifeBar::Summoned() {}

GB_REFLECT(LifeBar) {
  gb::Reflect<LifeBar>("LifeBar")
      .Field("hp", &LifeBar::hp)
      .Field("maxHp", &LifeBar::maxHp)
      .Field("shield", &LifeBar::shield)
      .Field("maxShield", &LifeBar::maxShield)
      .Field("hpBar", &LifeBar::hpBar)
      .Field("shieldBar", &LifeBar::shieldBar)
      .Field("barBoard", &LifeBar::barBoard)
      .Message("WiggleAnimation", &LifeBar::WiggleAnimation)
      .Message("GoBackToIdle", &LifeBar::GoBackToIdle)
      .Message("Summoned", &LifeBar::Summoned)
      .Routine("DisplayTimer", &LifeBar::DisplayTimer);
}
