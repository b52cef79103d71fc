#include "engine/core/scene_switch.h"

#include "engine/world.h"

namespace gb {

void SceneSwitch::Load() {
  // A scene left from a paused moment must not open frozen.
  world().time().timeScale = 1;
  if (scene.empty())
    world().LoadScene(buildIndex);
  else
    world().LoadScene(scene);
}

}  // namespace gb

using gb::SceneSwitch;

GB_REFLECT(SceneSwitch) {
  gb::Reflect<SceneSwitch>("SceneSwitch")
      .Field("scene", &SceneSwitch::scene)
      .Field("buildIndex", &SceneSwitch::buildIndex)
      .Message("Load", &SceneSwitch::Load);
}
