/*
 * Turns the two gate messages into triggers for the animator that Awake() finds on the same
 * object; without one, nothing moves and a warning names the object and the trigger.
 */
#include "match/gate_cryst_anim.h"

#include "engine/log.h"

void GateCrystAnim::Awake() {
  animator = GetComponent<gb::Animator>();
}

void GateCrystAnim::Trigger(const char* name) {
  if (gb::Animator* a = animator.get())
    a->SetTrigger(name);
  else
    gb::Log::Warning("GateCrystAnim '" + gameObject().path() + "' has no Animator for " + name);
}

void GateCrystAnim::OpenGate() {
  Trigger("open");
}
void GateCrystAnim::KeepOpen() {
  Trigger("keepopen");
}

GB_REFLECT(GateCrystAnim) {
  gb::Reflect<GateCrystAnim>("GateCrystAnim")
      .Message("OpenGate", &GateCrystAnim::OpenGate)
      .Message("KeepOpen", &GateCrystAnim::KeepOpen);
}
