#pragma once
// The wave spawner of a match: the hacking bar of the current gate, the checkpoint schedules
// and the request to open a gate once the bar is full and the field is clear.
#include "engine/object.h"

class EnemySpawnSys : public gb::Component {
 public:
  /// Hacking progress of the current gate: +4 per defeated enemy.
  int gateProgress = 0;
  /// Progress needed to open the current gate; a quarter more after each gate.
  int gateMaxValue = 100;
  bool aRoutineHasStarted = false;
  bool checkpointPassed = false;
  bool openGateCalled = false;
};
