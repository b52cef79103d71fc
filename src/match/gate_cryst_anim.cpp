#include "match/gate_cryst_anim.h"

void GateCrystAnim::OpenGate() {}

GB_REFLECT(GateCrystAnim) {
  gb::Reflect<GateCrystAnim>("GateCrystAnim").Message("OpenGate", &GateCrystAnim::OpenGate);
}
