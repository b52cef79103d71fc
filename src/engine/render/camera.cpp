/*
 * Registers the camera's two fields under their names for reflection.
 */
#include "engine/render/camera.h"

using gb::Camera;

GB_REFLECT(Camera) {
  gb::Reflect<Camera>("Camera")
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("backgroundColor", &Camera::backgroundColor);
}
