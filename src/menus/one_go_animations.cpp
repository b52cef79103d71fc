/*
 * Turns named messages into animator triggers, so that clips, buttons and other components can
 * start or take out an animation without knowing its parameters. It also passes the badge
 * animation's event on to the level display, which need not be on the same object.
 */
#include "menus/one_go_animations.h"

#include "engine/world.h"
#include "menus/lvl_displayer.h"

namespace {

// The animator parameters this code sets, checked against the controllers at load.
const gb::AnimName kShot{"OneGoAnimations", "shot", gb::AnimName::Trigger};
const gb::AnimName kBack{"OneGoAnimations", "back", gb::AnimName::Trigger};

}  // namespace

void OneGoAnimations::Awake() {
  animator = GetComponent<gb::Animator>();
}

// MenuBoard calls this directly when it reveals a display; without an animator it does nothing.
void OneGoAnimations::Action() {
  if (gb::Animator* a = animator.get())
    a->SetTrigger(kShot);
}

void OneGoAnimations::Cut() {
  if (gb::Animator* a = animator.get())
    a->SetTrigger(kBack);
}

// The display is looked up at each call and not kept; if the scene has none, the event is ignored.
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
