/*
 * Moves the camera object toward the hero once per physics tick, then shifts it to keep the
 * ground, the hero and the level's ends in view. FixedUpdate builds a target from the hero's
 * position, blends toward it and hands the blend to Framed, whose result is where the next blend
 * starts. TargetY records the footing that Framed reads, so it has to run first.
 */
#include "hero/cam_track_lines.h"

#include <algorithm>

#include "engine/physics.h"
#include "engine/render.h"
#include "engine/world.h"
#include "hero/player_movement.h"

void CamTrackLines::Start() {
  if (auto* hero = FindObjectOfType<PlayerMovement>()) {
    player = &hero->gameObject();
    m_movement = hero;
  }
}

// With a dead zone of 2 and a footing at 0, a hero in the air at 1.5 gives 0 and one at 3 gives 1;
// at exactly 2 both formulas agree, so the aim does not jump as the hero leaves the zone. Without
// a dead zone no footing is recorded, which also leaves standRoom without effect.
float CamTrackLines::TargetY(float heroY) {
  if (deadZone <= 0)
    return heroY;
  const bool grounded = m_movement && m_movement->isGrounded;
  if (!m_hasFooting || grounded || heroY < m_footing) {
    m_footing = heroY;  // landed, or fell below the last footing: aim at the feet again
    m_hasFooting = true;
  }
  return heroY > m_footing + deadZone ? heroY - deadZone : m_footing;
}

float CamTrackLines::OuterFace(const gb::GameObject& end, float side) {
  const float x = end.transform().position().x;
  const auto* box = end.GetComponent<gb::BoxCollider2D>();
  if (!box)
    return x;
  const float scale = (end.transform().worldLinear() * gb::Vec3{1, 0, 0}).xy().Length();
  return x + side * (box->offset.x * scale + box->size.x * scale / 2);
}

gb::Vec2 CamTrackLines::HalfView() const {
  const gb::Camera* camera = cameraPosition->GetComponentInChildren<gb::Camera>();
  const float halfHeight = camera ? camera->orthographicSize : 5;
  gb::Vec2 screen{16, 9};  // before the first frame, and without a screen
  if (const auto* render = world().service<gb::RenderSystem>()) {
    const gb::Rect vp = render->view().viewport;
    if (vp.w > 0 && vp.h > 0)
      screen = {vp.w, vp.h};
  }
  const float scale = gb::ViewScale(screen, halfHeight);
  return {screen.x / 2 / scale, screen.y / 2 / scale};
}

// Later limits win: headroom and standRoom may lift the camera above the floorView ceiling. With
// the floor at 0, floorView 4, headroom 3 and half.y 5, a hero at 7 within jumpReach is first held
// to 4, then raised to 7 + 3 - 5 = 5.
gb::Vec3 CamTrackLines::Framed(gb::Vec3 at, gb::Vec3 hero) const {
  const gb::Vec2 half = HalfView();
  if (minPosition && floorView > 0) {
    const float floorY = minPosition->transform().position().y;
    if (hero.y - floorY < jumpReach)
      at.y = std::min(at.y, floorY + floorView);
  }
  if (headroom > 0)
    at.y = std::max(at.y, hero.y + headroom - half.y);
  if (standRoom > 0 && m_hasFooting)
    at.y = std::max(at.y, m_footing + standRoom - half.y);
  // Outer faces at -20 and 20 with half.x 8 allow -12 to 12. std::clamp needs its bounds in order,
  // hence the separate narrow case.
  if (levelStart && levelEnd) {
    const float left = OuterFace(*levelStart, -1) + half.x;
    const float right = OuterFace(*levelEnd, 1) - half.x;
    // A level narrower than the view is shown centred.
    at.x = left <= right ? std::clamp(at.x, left, right) : (left + right) / 2;
  }
  return at;
}

void CamTrackLines::FixedUpdate() {
  if (!player || !cameraPosition)
    return;
  const gb::Vec3 hero = player->transform().position();
  gb::Vec3 target = hero;
  target.y = TargetY(hero.y);
  if (m_movement)
    target.x += m_movement->moveRight ? lookAhead : -lookAhead;
  if (minPosition && maxPosition) {
    // Not a clamp between the markers: with min left of max it never holds.
    const float minX = minPosition->transform().position().x;
    if (hero.x < minX && hero.x > maxPosition->transform().position().x)
      target.x = minX;
  }
  if (minPosition) {
    const float floorY = minPosition->transform().position().y;
    if (target.y < floorY)
      target.y = floorY;
  }
  gb::Transform& cam = cameraPosition->transform();
  const gb::Vec3 at = cam.position();
  // The share is per tick and not scaled by time, so another tick rate changes the follow speed. z
  // blends toward the hero's z too, and only offsetValue.z holds the camera off that plane: -1.25
  // at a smoothSpeed of 0.125 settles 10 metres away.
  cam.SetPosition(Framed(at + (target - at) * smoothSpeed + offsetValue, hero));
}

GB_REFLECT(CamTrackLines) {
  gb::Reflect<CamTrackLines>("CamTrackLines")
      .Field("cameraPosition", &CamTrackLines::cameraPosition)
      .Field("minPosition", &CamTrackLines::minPosition)
      .Field("maxPosition", &CamTrackLines::maxPosition)
      .Field("smoothSpeed", &CamTrackLines::smoothSpeed)
      .Field("offsetValue", &CamTrackLines::offsetValue)
      .Field("deadZone", &CamTrackLines::deadZone)
      .Field("floorView", &CamTrackLines::floorView)
      .Field("jumpReach", &CamTrackLines::jumpReach)
      .Field("headroom", &CamTrackLines::headroom)
      .Field("lookAhead", &CamTrackLines::lookAhead)
      .Field("standRoom", &CamTrackLines::standRoom)
      .Field("levelStart", &CamTrackLines::levelStart)
      .Field("levelEnd", &CamTrackLines::levelEnd);
}
