/*
 * Passes one animation event on to two services, the view's shake and the device's buzz; where
 * either service is absent, the other still gets its call.
 */
#include "engine/render/screen_shake.h"

#include "engine/core/reflect.h"
#include "engine/haptics.h"
#include "engine/render/render_system.h"
#include "engine/world.h"

namespace gb {

void ScreenShake::ShakeScreen() {
  if (auto* render = world().service<RenderSystem>())
    render->Shake(metres, seconds);
  // The buzz gets the same duration as the shake, so both end together.
  if (auto* haptics = world().service<Haptics>())
    haptics->Pulse(seconds, rumble);
}

}  // namespace gb

using gb::ScreenShake;

GB_REFLECT(ScreenShake) {
  gb::Reflect<ScreenShake>("ScreenShake")
      .Field("metres", &ScreenShake::metres)
      .Field("seconds", &ScreenShake::seconds)
      .Field("rumble", &ScreenShake::rumble)
      .Message("ShakeScreen", &ScreenShake::ShakeScreen);
}
