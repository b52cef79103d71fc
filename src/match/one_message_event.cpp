/*
 * Fires the message's animation trigger, then hands control back to the scene's InterMatchEvents
 * on a timer that does not depend on the animation.
 */
#include "match/one_message_event.h"

#include "engine/log.h"
#include "engine/world.h"
#include "match/inter_match_events.h"

namespace {

// The animator parameters this code sets, checked against the controllers at load.
const gb::AnimName kShot{"OneMessageEvent", "shot", gb::AnimName::Trigger};

}  // namespace

void OneMessageEvent::StartEvent() {
  if (gb::Animator* a = animator.get())
    a->SetTrigger(kShot);
  else
    gb::Log::Warning("OneMessageEvent on '" + gameObject().path() + "' has no animator");
  // Runs with or without an animator: a missing one costs the message, not the mission start.
  StartRoutine(BackToMissionStart());
}

gb::Routine OneMessageEvent::BackToMissionStart() {
  co_await gb::Wait{5.0f};
  // Looked up after the wait, so no pointer is held across it.
  if (InterMatchEvents* events = FindObjectOfType<InterMatchEvents>())
    events->MissionStart();
}

GB_REFLECT(OneMessageEvent) {
  gb::Reflect<OneMessageEvent>("OneMessageEvent")
      .Field("animator", &OneMessageEvent::animator)
      .Message("StartEvent", &OneMessageEvent::StartEvent)
      .Routine("BackToMissionStart", &OneMessageEvent::BackToMissionStart);
}
