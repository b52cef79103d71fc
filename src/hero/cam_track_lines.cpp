#include "hero/cam_track_lines.h"

#include "engine/world.h"
#include "hero/player_movement.h"

void CamTrackLines::Start() {
  if (auto* hero = FindObjectOfType<PlayerMovement>())
    player = &hero->gameObject();
}

void CamTrackLines::FixedUpdate() {
  if (!player || !cameraPosition)
    return;
  const gb::Vec3 hero = player->transform().position();
  gb::Vec3 target = hero;
  if (minPosition && maxPosition) {
    // Not a clamp between the markers: with min left of max it never holds.
    const float minX = minPosition->transform().position().x;
    if (hero.x < minX && hero.x > maxPosition->transform().position().x)
      target.x = minX;
  }
  if (minPosition) {
    const float floorY = minPosition->transform().position().y;
    if (hero.y < floorY)
      target.y = floorY;
  }
  gb::Transform& cam = cameraPosition->transform();
  const gb::Vec3 at = cam.position();
  cam.SetPosition(at + (target - at) * smoothSpeed + offsetValue);
}

GB_REFLECT(CamTrackLines) {
  gb::Reflect<CamTrackLines>("CamTrackLines")
      .Field("cameraPosition", &CamTrackLines::cameraPosition)
      .Field("minPosition", &CamTrackLines::minPosition)
      .Field("maxPosition", &CamTrackLines::maxPosition)
      .Field("smoothSpeed", &CamTrackLines::smoothSpeed)
      .Field("offsetValue", &CamTrackLines::offsetValue);
}
