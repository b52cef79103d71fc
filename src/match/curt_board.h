#pragma once
// The message board and the curtain: a board over an animator whose clips call back at their
// keyframes. The curtain's opening moves the mission start on; the message board's closing
// hands the match back to the fighting.
#include "engine/anim.h"
#include "engine/object.h"

class CurtBoard : public gb::Component {
 public:
  void Awake() override;

  void OpenThatThing();
  void CloseThatThing();
  // Animation events.
  void StayOpen();
  void StayClose();
  void TurnEventIsOn();
  void MissionStartNextStep();

 private:
  GB_REFLECT_FRIEND(CurtBoard);
  void Trigger(const char* name);
  gb::Handle<gb::Animator> animator;
};
