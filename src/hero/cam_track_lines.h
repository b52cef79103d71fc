#pragma once
// The area's camera follow: every physics tick the camera blends toward the hero, never below
// the floor line.
#include "engine/object.h"

class CamTrackLines : public gb::Component {
 public:
  /// The camera (or its rig) that is moved.
  gb::Handle<gb::GameObject> cameraPosition;
  /// Its y is the lowest target height.
  gb::Handle<gb::GameObject> minPosition;
  gb::Handle<gb::GameObject> maxPosition;
  /// Share of the remaining distance covered per physics tick.
  float smoothSpeed = 0.125f;
  /// Added after the blend at every tick: a still camera settles at offset / smoothSpeed.
  gb::Vec3 offsetValue;

  void Start() override;
  void FixedUpdate() override;

 private:
  GB_REFLECT_FRIEND(CamTrackLines);
  gb::Handle<gb::GameObject> player;
};
