#include "match/area_label.h"

#include "engine/log.h"
#include "engine/text.h"
#include "engine/ui.h"
#include "match/match_info.h"

namespace {
const gb::TextId kZoneArea{"ZONE {zone} - AREA {area}"};
}  // namespace

std::string AreaLabel::Text(const gb::World& world, int zone, int area) {
  return gb::Tr(world, kZoneArea, {{"zone", std::to_string(zone)}, {"area", std::to_string(area)}});
}

void AreaLabel::Start() {
  auto* text = GetComponent<gb::UiText>();
  auto* match = FindObjectOfType<MatchInfo>();
  if (!text || !match) {
    gb::Log::Warning("AreaLabel '" + gameObject().path() + "' needs a UiText and a MatchInfo");
    return;
  }
  text->text = Text(world(), match->zone, match->area);
}

GB_REFLECT(AreaLabel) {
  gb::Reflect<AreaLabel>("AreaLabel");
}
