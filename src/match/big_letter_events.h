#pragma once
// The big-letter banner: "Start", "Clear" and "GameOver". Its clips play the mission-start
// sound, start the battle music, close the board and pass the game over on.
#include "engine/anim.h"
#include "engine/audio.h"
#include "engine/object.h"

class CurtBoard;
class InterMatchEvents;
class PlayerMovement;

class BigLetterEvents : public gb::Component {
 public:
  gb::Handle<CurtBoard> messageBoard;
  gb::Handle<InterMatchEvents> interMatch;
  gb::Handle<PlayerMovement> playerMovement;
  const gb::AudioClip* missionStartSound = nullptr;

  void Awake() override;

  void MissionStartAnim();
  void AreaClearAnim();
  void GameOverAnim();
  // Animation events.
  void EndAnim();
  void MissionStartCloseBoard();
  void GameOverBackToYou();
  void VictoryPose();
  void StartLevelMusic();
  void MissionStartHasSound();

 private:
  GB_REFLECT_FRIEND(BigLetterEvents);
  void Trigger(const char* name);
  gb::Handle<gb::Animator> animator;
};
