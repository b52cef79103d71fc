#pragma once
// The pop-up holder and its seven screens: the power-up pick, the two second-pick offers, the
// gold kept after a game over, the area-clear reward, the double-gold offer and the pause menu.
#include "engine/anim.h"
#include "engine/audio.h"
#include "engine/object.h"
#include "engine/ui.h"

class MatchInfo;
class MedIconAnim;

class PopUps : public gb::Component {
 public:
  gb::Handle<gb::GameObject> powerUp;
  gb::Handle<gb::GameObject> puOfferAdd;
  gb::Handle<gb::GameObject> puOfferMS;
  gb::Handle<gb::GameObject> gameOverGold;
  gb::Handle<gb::GameObject> reward;
  gb::Handle<gb::GameObject> doubleGold;
  gb::Handle<gb::GameObject> pauseMenuObject;
  gb::Handle<gb::UiText> goldWhenDied;
  gb::Handle<gb::UiText> goldWhenClear;
  gb::Handle<gb::UiText> medCount01;
  gb::Handle<gb::UiText> medCount02;
  gb::Handle<gb::UiText> moonStoneCount;
  gb::Handle<MedIconAnim> med01;
  gb::Handle<MedIconAnim> med02;
  const gb::AudioClip* popInClip = nullptr;
  const gb::AudioClip* popOutClip = nullptr;

  void Awake() override;

  /// Shows screen 1 to 7; any other number only sets the trigger.
  void CalledIn(int screenID);
  void PopOutAnim();
  // Animation events.
  void EverythingOff();
  void StayStillAnim();
  void TurnedOff();
  void PopInHasSound();
  void PopOutHasSound();

 private:
  GB_REFLECT_FRIEND(PopUps);
  void Trigger(const char* name);
  MatchInfo* Match();
  gb::Handle<gb::Animator> animator;
  gb::Handle<MatchInfo> matchInfo;
};
