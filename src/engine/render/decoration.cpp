/*
 * Switches its own object off on waking, both when the renderer has no pixels and when the world
 * has no render service.
 */
#include "engine/render/decoration.h"

#include "engine/core/reflect.h"
#include "engine/render/render_system.h"
#include "engine/world.h"

namespace gb {

void Decoration::Awake() {
  auto* render = world().service<RenderSystem>();
  if (!render || !render->renderer().hasPixels())
    gameObject().SetActive(false);
}

}  // namespace gb

using gb::Decoration;

GB_REFLECT(Decoration) {
  gb::Reflect<Decoration>("Decoration");
}
