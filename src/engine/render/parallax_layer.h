#pragma once
// A background layer that follows the camera by a share of its move: 0 stays with the level,
// 1 stays with the camera. Far layers near 1 read as depth.
#include "engine/object.h"

namespace gb {

class ParallaxLayer : public Component {
 public:
  /// The camera (or rig) whose move the layer shares.
  Handle<GameObject> view;
  /// Share of the camera's move, per axis.
  Vec2 follow{0.5f, 0.5f};

  void Start() override;
  void LateUpdate() override;

 private:
  Vec3 m_home;
  Vec3 m_viewHome;
};

}  // namespace gb
