#include "match/inter_match_events.h"

void InterMatchEvents::MissionStart() {}
void InterMatchEvents::GateComplete() {}
void InterMatchEvents::GameOverEvent() {}
void InterMatchEvents::AreaClearEvent() {}
void InterMatchEvents::PauseMenu() {}

GB_REFLECT(InterMatchEvents) {
  gb::Reflect<InterMatchEvents>("InterMatchEvents")
      .Field("flow", &InterMatchEvents::flow)
      .Message("MissionStart", &InterMatchEvents::MissionStart)
      .Message("GateComplete", &InterMatchEvents::GateComplete)
      .Message("GameOverEvent", &InterMatchEvents::GameOverEvent)
      .Message("AreaClearEvent", &InterMatchEvents::AreaClearEvent)
      .Message("PauseMenu", &InterMatchEvents::PauseMenu);
}
