#include "gadgets/key_cracker.h"

void KeyCracker::TransmitAnimation() {}

GB_REFLECT(KeyCracker) {
  gb::Reflect<KeyCracker>("KeyCracker")
      .Field("objectLevel", &KeyCracker::objectLevel)
      .Message("TransmitAnimation", &KeyCracker::TransmitAnimation);
}
