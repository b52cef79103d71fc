#pragma once
// Life in a standing fighter's picture: a slow breath while it stands still, and a squash when
// its body lands from a fall. Only the drawn sprite of the same object changes
// (SpriteRenderer::drawScale, about the sprite's pivot at the feet); the body, its colliders
// and child points keep their size. Nothing happens in a run without pixels.
#include "engine/object.h"

namespace gb {

class SquashStretch : public Component {
 public:
  /// Share the picture grows in height at the top of a breath (0: no breath); it narrows by
  /// half as much.
  float breath = 0.02f;
  /// Seconds of game time of one breath, in and out.
  float breathSeconds = 2.4f;
  /// Share the picture loses in height at the deepest of a landing (0: none); it widens by
  /// half as much.
  float squash = 0.16f;
  /// Seconds of game time the squash takes to come and go.
  float squashSeconds = 0.18f;
  /// Slowest fall, in metres a second, that squashes on landing.
  float landingSpeed = 4;

  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  bool Drawn();
  float m_phase = 0;      // where in a breath, 0..1
  float m_still = 0;      // how far a breath has come in: 0 moving, 1 standing
  float m_fall = 0;       // the fastest downward speed since the body last stood
  float m_squashAt = -1;  // seconds since landing; below 0 none
  float m_depth = 0;      // 0..1: how hard the last landing was
};

}  // namespace gb
