#include "engine/input/pad_rumble.h"

#include <SDL2/SDL_gamecontroller.h>

#include <algorithm>
#include <cmath>

#include "engine/input/gamepad.h"

namespace gb {

void PadRumble::Buzz(float seconds, float strength) {
  SDL_GameController* pad = m_pads.controllerInUse();
  if (!pad)
    return;
  // The small fast motor carries a light tick; the heavy one joins as the blow gets stronger,
  // so a kill ticks and a grenade thumps.
  const auto level = [](float k) { return static_cast<Uint16>(std::lround(k * 0xFFFF)); };
  const Uint32 ms = static_cast<Uint32>(std::clamp(std::lround(seconds * 1000), 1L, 1000L));
  SDL_GameControllerRumble(pad, level(strength * strength), level(strength), ms);
}

}  // namespace gb
