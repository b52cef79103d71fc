/*
 * Places the layer from two positions kept by Start, its own and the view's, rather than adding up
 * frame steps, so no drift builds up.
 */
#include "engine/render/parallax_layer.h"

namespace gb {

void ParallaxLayer::Start() {
  m_home = transform().position();
  if (view)
    m_viewHome = view->transform().position();
}

void ParallaxLayer::LateUpdate() {
  if (!view)
    return;
  const Vec3 moved = view->transform().position() - m_viewHome;
  transform().SetPosition({m_home.x + moved.x * follow.x, m_home.y + moved.y * follow.y, m_home.z});
}

GB_REFLECT(ParallaxLayer) {
  Reflect<ParallaxLayer>("ParallaxLayer")
      .Field("view", &ParallaxLayer::view)
      .Field("follow", &ParallaxLayer::follow);
}

}  // namespace gb
