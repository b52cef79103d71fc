#pragma once
// The thrown gadget capsule. A shell for now: it faces its throw and goes after 3 s; landing,
// paying and unpacking the gadget come with the gadgets.
#include "engine/object.h"

class GadgetSpawner : public gb::Component {
 public:
  /// Facing of the capsule; set by the hero.
  bool moveRight = true;

  void Start() override;
  /// Removes a capsule that never opened.
  void GoodForNothing();

 private:
  GB_REFLECT_FRIEND(GadgetSpawner);
  bool canOpenThis = true;
};
