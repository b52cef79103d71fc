#include "hero/player_movement.h"

void PlayerMovement::GoBackToIdle() {}
void PlayerMovement::StartDamageEvent() {}
void PlayerMovement::EndDamageEvent() {}
void PlayerMovement::VictoryPose() {}

GB_REFLECT(PlayerMovement) {
  gb::Reflect<PlayerMovement>("PlayerMovement")
      .Field("moveSpeed", &PlayerMovement::moveSpeed)
      .Field("jumpForce", &PlayerMovement::jumpForce)
      .Message("GoBackToIdle", &PlayerMovement::GoBackToIdle)
      .Message("StartDamageEvent", &PlayerMovement::StartDamageEvent)
      .Message("EndDamageEvent", &PlayerMovement::EndDamageEvent)
      .Message("VictoryPose", &PlayerMovement::VictoryPose);
}
