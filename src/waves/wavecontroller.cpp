/*
 * Registers the component by name, with no fields or messages.
 */
#include "waves/wavecontroller.h"

GB_REFLECT(Wavecontroller) {
  gb::Reflect<Wavecontroller>("Wavecontroller");
}
