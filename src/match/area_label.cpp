#include "match/area_label.h"

#include "engine/log.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "match/match_info.h"

std::string AreaLabel::Text(int zone, int area) {
  return "ZONE " + std::to_string(zone) + " - AREA " + std::to_string(area);
}

void AreaLabel::Start() {
  auto* text = GetComponent<gb::UiText>();
  auto* match = FindObjectOfType<MatchInfo>();
  if (!text || !match) {
    gb::Log::Warning("AreaLabel '" + gameObject().path() + "' needs a UiText and a MatchInfo");
    return;
  }
  text->text = Text(match->zone, match->area);
}

GB_REFLECT(AreaLabel) {
  gb::Reflect<AreaLabel>("AreaLabel");
}
