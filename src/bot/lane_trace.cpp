/*
 * Samples the running match into trace lines, at most one for each tenth of a second of game time.
 * Pump looks up the hero, camera and UI afresh each time and gives up on that tenth if one is
 * absent. Body and Control turn objects into flat arrays whose values are known only by their
 * position, and IdOf supplies the number that ties an enemy's entries together across lines.
 */
#include "bot/lane_trace.h"

#include <cmath>

#include "combat/life_attributes.h"
#include "combat/movement.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/trace.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "hero/player_movement.h"

namespace gb {
namespace {

// Feet, width and height of a body from its collider and scale.
Json Body(const GameObject& obj) {
  const Vec3 at = obj.transform().position();
  const Vec3 scale = obj.transform().localScale();
  float w = 0.6f, h = 1.4f;
  if (const auto* capsule = obj.GetComponent<CapsuleCollider2D>()) {
    w = capsule->size.x;
    // Height runs from the object's origin to the collider's top, so the offset counts: size 1.4
    // with offset 0.5 gives 1.2.
    h = capsule->offset.y + capsule->size.y / 2;
  } else if (const auto* box = obj.GetComponent<BoxCollider2D>()) {
    w = box->size.x;
    h = box->offset.y + box->size.y / 2;
  }
  // A negative scale would otherwise give a negative width or height.
  return {at.x, at.y, w * std::abs(scale.x), h * std::abs(scale.y)};
}

Json Control(const UiSystem& ui, const GameObject& obj) {
  const auto element = ui.ElementOf(obj);
  if (!element)
    return nullptr;
  const Rect r = element->rect;
  return {obj.name(), r.x, r.y, r.w, r.h};
}

}  // namespace

int LaneTrace::IdOf(GameObject& enemy) {
  // Emptied handles go first, so the list holds living objects only; their numbers are not given
  // out again.
  std::erase_if(m_ids, [](const auto& e) { return !e.first; });
  for (const auto& [handle, id] : m_ids)
    if (handle.get() == &enemy)
      return id;
  m_ids.emplace_back(Handle<GameObject>(&enemy), m_nextId);
  return m_nextId++;
}

void LaneTrace::Pump(World& world) {
  if (!Trace::On())
    return;
  // Times 12.31 and 12.39 both give 123, so the second writes nothing; 12.41 gives 124.
  const long long tenth = static_cast<long long>(std::floor(world.time().time * 10));
  if (tenth == m_lastTenth)
    return;
  // Marked before the checks below, so a tenth that fails them is not tried again.
  m_lastTenth = tenth;
  const PlayerMovement* hero = world.FindObjectOfType<PlayerMovement>();
  const Camera* camera = world.FindObjectOfType<Camera>();
  const UiSystem* ui = world.service<UiSystem>();
  if (!hero || !camera || !ui)
    return;
  const Vec2 screen = ui->screenSize();
  if (screen.x <= 0 || screen.y <= 0)
    return;
  const Vec3 eye = camera->transform().position();
  Json controls = Json::array();
  for (const OnScreenJoystick* stick : world.FindObjectsOfType<OnScreenJoystick>())
    if (Json c = Control(*ui, stick->gameObject()); !c.is_null())
      controls.push_back(c);
  for (const OnScreenButton* button : world.FindObjectsOfType<OnScreenButton>())
    if (Json c = Control(*ui, button->gameObject()); !c.is_null())
      controls.push_back(c);
  Json enemies = Json::array();
  for (Movement* m : world.FindObjectsOfType<Movement>()) {
    GameObject& obj = m->gameObject();
    const auto* life = obj.GetComponent<Life_Attributes>();
    // An enemy without life attributes counts as alive.
    if (obj.destroyPending() || (life && !life->isAlive))
      continue;
    const auto* body = obj.GetComponent<Rigidbody2D>();
    Json e = Body(obj);
    // Order matters from here: number, sideways speed, footing, move speed, after Body's four
    // values.
    e.push_back(IdOf(obj));
    e.push_back(body ? body->velocity().x : 0);
    e.push_back(m->isGrounded);
    e.push_back(m->moveSpeed);
    enemies.push_back(e);
  }
  TraceEvent(world, "lane",
             {{"screen", {screen.x, screen.y}},
              {"eye", {eye.x, eye.y}},
              {"ppm", ViewScale(screen, camera->orthographicSize)},
              {"facing", hero->moveRight ? 1 : -1},
              {"controls", controls},
              {"hero", Body(hero->gameObject())},
              {"enemies", enemies}});
}

}  // namespace gb
