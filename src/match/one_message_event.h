#pragma once
// The one-message event of a special mission start: plays its message, then resumes the
// mission start 5 s later so the "Start" banner follows.
#include "engine/anim.h"
#include "engine/object.h"

class OneMessageEvent : public gb::Component {
 public:
  /// Plays the message.
  gb::Handle<gb::Animator> animator;

  void StartEvent();
  gb::Routine BackToMissionStart();
};
