#pragma once
// The area's name on the match screen, taken from the match state so that no area file has to
// repeat its zone and area in a text.
#include <string>

#include "engine/object.h"
#include "engine/ui/text.h"

class MatchInfo;

class AreaLabel : public gb::Component {
 public:
  void Start() override;
  void Update() override;

  /// Label for a zone and area, as the match screen shows it in the language in force
  /// ("ZONE 1 - AREA 2").
  static std::string Text(const gb::World& world, int zone, int area);

 private:
  void Show();

  gb::Handle<gb::UiText> m_text;
  gb::Handle<MatchInfo> m_match;
  std::string m_shownIn;  // the language code of the text shown
};
