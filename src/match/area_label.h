#pragma once
// The area's name on the match screen, taken from the match state so that no area file has to
// repeat its zone and area in a text.
#include "engine/object.h"

class AreaLabel : public gb::Component {
 public:
  void Start() override;

  /// Label for a zone and area, as the match screen shows it in the language in force
  /// ("ZONE 1 - AREA 2").
  static std::string Text(const gb::World& world, int zone, int area);
};
