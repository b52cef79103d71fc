#pragma once
// Everything between the fighting of a match: the mission start, the gate sequence with its
// power-ups and offers, the game over, the area clear and the pause, as steps on one counter.
#include "engine/object.h"

class InterMatchEvents : public gb::Component {
 public:
  int flow = 0;

  void MissionStart();
  void GateComplete();
  void GameOverEvent();
  void AreaClearEvent();
  void PauseMenu();
};
