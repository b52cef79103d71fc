/*
 * Connects the big-letter animations with the rest of the match. One group of methods sets
 * triggers on this object's own animator; the other passes calls on to the message board, the
 * match flow, the hero, the music and the sound player. All are registered as messages, so they
 * can be called by name. A missing partner never stops the game: the call is dropped, in most
 * cases with a warning.
 */
#include "match/big_letter_events.h"

#include "engine/log.h"
#include "engine/world.h"
#include "hero/player_movement.h"
#include "match/curt_board.h"
#include "match/dj_manager.h"
#include "match/inter_match_events.h"
#include "match/match_info.h"

void BigLetterEvents::Awake() {
  animator = GetComponent<gb::Animator>();
}

// The name must match a trigger in the animator; it is also put into the warning, which shows
// which announcement was lost.
void BigLetterEvents::Trigger(const char* name) {
  if (gb::Animator* a = animator.get())
    a->SetTrigger(name);
  else
    gb::Log::Warning("BigLetterEvents '" + gameObject().path() + "' has no Animator for " + name);
}

void BigLetterEvents::MissionStartAnim() {
  Trigger("Start");
}
void BigLetterEvents::AreaClearAnim() {
  Trigger("Clear");
}
void BigLetterEvents::GameOverAnim() {
  Trigger("GameOver");
}
void BigLetterEvents::EndAnim() {
  Trigger("End");
}

void BigLetterEvents::MissionStartCloseBoard() {
  if (CurtBoard* board = messageBoard.get())
    board->CloseThatThing();
  else
    gb::Log::Warning("BigLetterEvents: no message board to close");
}

void BigLetterEvents::GameOverBackToYou() {
  InterMatchEvents* events = interMatch.get();
  if (!events) {
    gb::Log::Warning("BigLetterEvents: no InterMatchEvents to go back to");
    return;
  }
  // The step advances before the call, so GameOverEvent already sees the new flow value. Without
  // an InterMatchEvents neither happens.
  events->flow += 1;
  events->GameOverEvent();
}

// Passes the call to the hero, whose own animator plays the pose; an unset hero is skipped
// silently.
void BigLetterEvents::VictoryPose() {
  if (PlayerMovement* hero = playerMovement.get())
    hero->VictoryPose();
}

void BigLetterEvents::StartLevelMusic() {
  // Looked up at each call rather than kept in a field, so the music manager need not be assigned
  // to this component.
  if (DJManager* dj = FindObjectOfType<DJManager>())
    dj->StartPlayingMusic();
  else
    gb::Log::Warning("StartLevelMusic: no DJManager in the scene");
}

void BigLetterEvents::MissionStartHasSound() {
  // The clip is played through the match state, so without a MatchInfo there is no sound and no
  // warning.
  if (MatchInfo* match = FindObjectOfType<MatchInfo>())
    match->AudioClipPlayer(missionStartSound);
}

GB_REFLECT(BigLetterEvents) {
  gb::Reflect<BigLetterEvents>("BigLetterEvents")
      .Field("messageBoard", &BigLetterEvents::messageBoard)
      .Field("interMatch", &BigLetterEvents::interMatch)
      .Field("playerMovement", &BigLetterEvents::playerMovement)
      .Field("missionStartSound", &BigLetterEvents::missionStartSound)
      .Message("MissionStartAnim", &BigLetterEvents::MissionStartAnim)
      .Message("AreaClearAnim", &BigLetterEvents::AreaClearAnim)
      .Message("GameOverAnim", &BigLetterEvents::GameOverAnim)
      .Message("EndAnim", &BigLetterEvents::EndAnim)
      .Message("MissionStartCloseBoard", &BigLetterEvents::MissionStartCloseBoard)
      .Message("GameOverBackToYou", &BigLetterEvents::GameOverBackToYou)
      .Message("VictoryPose", &BigLetterEvents::VictoryPose)
      .Message("StartLevelMusic", &BigLetterEvents::StartLevelMusic)
      .Message("MissionStartHasSound", &BigLetterEvents::MissionStartHasSound);
}
