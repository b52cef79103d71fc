/*
 * Start looks up the text element and the match state once and fills in the label; afterwards
 * Update compares language codes and rewrites the text only when they differ.
 */
#include "match/area_label.h"

#include "engine/log.h"
#include "engine/text.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "match/match_info.h"

namespace {
const gb::TextId kZoneArea{"ZONE {zone} - AREA {area}"};

std::string LanguageIn(const gb::World& world) {
  const gb::Language* language = world.service<gb::Language>();
  return language ? language->code() : std::string();
}
}  // namespace

std::string AreaLabel::Text(const gb::World& world, int zone, int area) {
  return gb::Tr(world, kZoneArea, {{"zone", std::to_string(zone)}, {"area", std::to_string(area)}});
}

void AreaLabel::Start() {
  auto* text = GetComponent<gb::UiText>();
  auto* match = FindObjectOfType<MatchInfo>();
  if (!text || !match) {
    gb::Log::Warning("AreaLabel '" + gameObject().path() + "' needs a UiText and a MatchInfo");
    // The handles stay unset, so Update does nothing from then on and the warning appears only
    // once.
    return;
  }
  m_text = text;
  m_match = match;
  Show();
}

void AreaLabel::Update() {
  // The options may change the language during the match (from the pause board).
  if (m_text && LanguageIn(world()) != m_shownIn)
    Show();
}

// Zone and area are read again on each call, but a change to them alone does not cause one.
void AreaLabel::Show() {
  gb::UiText* text = m_text.get();
  const MatchInfo* match = m_match.get();
  if (!text || !match)
    return;
  text->text = Text(world(), match->zone, match->area);
  // Remembering the code is what stops Update from rebuilding the text every frame.
  m_shownIn = LanguageIn(world());
}

GB_REFLECT(AreaLabel) {
  gb::Reflect<AreaLabel>("AreaLabel");
}
