#include "gadgets/gadget_spawner.h"

void GadgetSpawner::Start() {
  transform().SetLocalEulerAngles(moveRight ? gb::Vec3{0, 0, 0} : gb::Vec3{0, -180, 0});
  Invoke("GoodForNothing", 3);
}

void GadgetSpawner::GoodForNothing() {
  if (canOpenThis)
    Destroy(&gameObject());
}

GB_REFLECT(GadgetSpawner) {
  gb::Reflect<GadgetSpawner>("GadgetSpawner")
      .Field("moveRight", &GadgetSpawner::moveRight)
      .Message("GoodForNothing", &GadgetSpawner::GoodForNothing);
}
