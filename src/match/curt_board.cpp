/*
 * Sends named triggers to the animator on the same object and carries clip callbacks back into
 * InterMatchEvents. One callback advances the mission start; the other asks EndSequence() whether
 * the fight may go on before it clears the shared MatchInfo::eventIsOn.
 */
#include "match/curt_board.h"

#include "engine/log.h"
#include "engine/world.h"
#include "match/inter_match_events.h"
#include "match/match_info.h"

void CurtBoard::Awake() {
  animator = GetComponent<gb::Animator>();
}

void CurtBoard::Trigger(const char* name) {
  if (gb::Animator* a = animator.get())
    a->SetTrigger(name);
  else
    gb::Log::Warning("CurtBoard '" + gameObject().path() + "' has no Animator for " + name);
}

void CurtBoard::OpenThatThing() {
  Trigger("Open");
}
void CurtBoard::CloseThatThing() {
  Trigger("Close");
}
void CurtBoard::StayOpen() {
  Trigger("StayOpen");
}
void CurtBoard::StayClose() {
  Trigger("StayClosed");
}

void CurtBoard::TurnEventIsOn() {
  // Without an InterMatchEvents in the scene the flag is cleared all the same, as no sequence can
  // object.
  InterMatchEvents* events = FindObjectOfType<InterMatchEvents>();
  // A game over or an area clear that took over while this board was closing keeps the match
  // suspended: only the sequences that return to the fighting end here.
  if (events && !events->EndSequence())
    return;
  MatchInfo::eventIsOn = false;
}

void CurtBoard::MissionStartNextStep() {
  InterMatchEvents* events = FindObjectOfType<InterMatchEvents>();
  if (!events) {
    gb::Log::Warning("MissionStartNextStep: no InterMatchEvents in the scene");
    return;
  }
  // MissionStart() picks its step by flow, so the counter moves first. Left at 0, the call would
  // return at once, because the sequence has already begun.
  events->flow += 1;
  events->MissionStart();
}

GB_REFLECT(CurtBoard) {
  gb::Reflect<CurtBoard>("CurtBoard")
      .Message("OpenThatThing", &CurtBoard::OpenThatThing)
      .Message("CloseThatThing", &CurtBoard::CloseThatThing)
      .Message("StayOpen", &CurtBoard::StayOpen)
      .Message("StayClose", &CurtBoard::StayClose)
      .Message("TurnEventIsOn", &CurtBoard::TurnEventIsOn)
      .Message("MissionStartNextStep", &CurtBoard::MissionStartNextStep);
}
