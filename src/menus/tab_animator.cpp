/*
 * Copies the isThisOn flag into the animator each frame, so code that selects a tab, such as
 * MenuTabSys, only has to set the flag.
 */
#include "menus/tab_animator.h"

void TabAnimator::Awake() {
  animator = GetComponent<gb::Animator>();
}

void TabAnimator::Update() {
  if (gb::Animator* a = animator.get())
    a->SetBool("OnAndOff", isThisOn);
}

void TabAnimator::StayLikeThis() {
  if (gb::Animator* a = animator.get())
    a->SetTrigger("Still");
}

GB_REFLECT(TabAnimator) {
  gb::Reflect<TabAnimator>("TabAnimator")
      .Field("isThisOn", &TabAnimator::isThisOn)
      .Message("StayLikeThis", &TabAnimator::StayLikeThis);
}
