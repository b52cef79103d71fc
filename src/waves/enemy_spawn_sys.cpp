#include "waves/enemy_spawn_sys.h"

GB_REFLECT(EnemySpawnSys) {
  gb::Reflect<EnemySpawnSys>("EnemySpawnSys")
      .Field("gateProgress", &EnemySpawnSys::gateProgress)
      .Field("gateMaxValue", &EnemySpawnSys::gateMaxValue)
      .Field("aRoutineHasStarted", &EnemySpawnSys::aRoutineHasStarted)
      .Field("checkpointPassed", &EnemySpawnSys::checkpointPassed)
      .Field("openGateCalled", &EnemySpawnSys::openGateCalled);
}
