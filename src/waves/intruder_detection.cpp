/*
 * Registers the component by name, with no fields or messages.
 */
#include "waves/intruder_detection.h"

GB_REFLECT(IntruderDetection) {
  gb::Reflect<IntruderDetection>("IntruderDetection");
}
