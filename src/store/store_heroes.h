#pragma once
// The store window of the main menu. Only what the advert components call is here so far; the
// store screen itself comes with its own work.
#include "engine/object.h"

class StoreHeroes : public gb::Component {
 public:
  /// A rewarded advert can be offered.
  bool adEnabled = false;

  /// A store advert was watched to the end: 10 gold per hero level.
  void RewardUser();
};
