/*
 * Mirrors a tab's selected flag into its animator and passes on the "Still" event.
 */
#include "menus/tab_animator.h"

namespace {

// The animator parameters this code sets, checked against the controllers at load.
const gb::AnimName kOnAndOff{"TabAnimator", "OnAndOff", gb::AnimName::Bool};
const gb::AnimName kStill{"TabAnimator", "Still", gb::AnimName::Trigger};

}  // namespace

void TabAnimator::Awake() {
  animator = GetComponent<gb::Animator>();
}

// The flag is sent on every tick, so code that selects or deselects a tab only has to write
// isThisOn; the animation follows at the next Update.
void TabAnimator::Update() {
  if (gb::Animator* a = animator.get())
    a->SetBool(kOnAndOff, isThisOn);
}

void TabAnimator::StayLikeThis() {
  if (gb::Animator* a = animator.get())
    a->SetTrigger(kStill);
}

GB_REFLECT(TabAnimator) {
  gb::Reflect<TabAnimator>("TabAnimator")
      .Field("isThisOn", &TabAnimator::isThisOn)
      .Message("StayLikeThis", &TabAnimator::StayLikeThis);
}
