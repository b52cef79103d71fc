/*
 * Turns messages into animator triggers and passes the badge's event on to the level display.
 */
#include "menus/one_go_animations.h"

#include "engine/world.h"
#include "menus/lvl_displayer.h"

void OneGoAnimations::Awake() {
  animator = GetComponent<gb::Animator>();
}

void OneGoAnimations::Action() {
  if (gb::Animator* a = animator.get())
    a->SetTrigger("shot");
}

void OneGoAnimations::Cut() {
  if (gb::Animator* a = animator.get())
    a->SetTrigger("back");
}

// Searches for the display at the moment of the event, so no reference is kept; without one the
// event does nothing.
void OneGoAnimations::NewPlayerLevel() {
  if (LvlDisplayer* display = FindObjectOfType<LvlDisplayer>())
    display->NewLevel();
}

GB_REFLECT(OneGoAnimations) {
  gb::Reflect<OneGoAnimations>("OneGoAnimations")
      .Message("Action", &OneGoAnimations::Action)
      .Message("Cut", &OneGoAnimations::Cut)
      .Message("NewPlayerLevel", &OneGoAnimations::NewPlayerLevel);
}
