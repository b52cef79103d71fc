#pragma once
// Makes the lasting advert object from its template when the menu opens and none exists yet,
// so the first match of a run already finds a ready advert service.
#include "engine/object.h"

class MenuAdvertStarter : public gb::Component {
 public:
  /// The advert object's template (AdControl and the moonstone purchase).
  const gb::Template* adControlObject = nullptr;

  void Awake() override;
};
