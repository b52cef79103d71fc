/*
 * Turns the running world into a SceneView, a snapshot the bot can query without touching the
 * game. ReadScene looks up the hero first, because the other readers depend on it: its object
 * keeps the hero and its own grenades out of the lists, its layer picks the shots that matter, and
 * its ground mask picks the surfaces. Positions, numbers and strings are copied, but each
 * ButtonView keeps a pointer to the live button, so a view should not outlive the frame it was
 * read in.
 */
#include "bot/scene_view.h"

#include <algorithm>
#include <cmath>

#include "combat/granade.h"
#include "combat/life_attributes.h"
#include "combat/plasma_b01.h"
#include "engine/physics.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "hero/player_attack_set.h"
#include "hero/player_movement.h"
#include "match/match_info.h"

namespace gb {
namespace {

// Components are optional: where one is missing, the defaults of HeroView stand, such as a half
// width of 0.3 and a muzzle height of 1. With no hero at all, `present` stays false.
HeroView ReadHero(const PlayerMovement* hero) {
  HeroView v;
  if (!hero)
    return v;
  v.present = true;
  v.position = hero->transform().position().xy();
  v.grounded = hero->isGrounded;
  v.facingRight = hero->moveRight;
  if (const auto* life = hero->GetComponent<Life_Attributes>()) {
    v.alive = life->isAlive;
    v.hP = life->hP;
    v.maxHP = life->maxHP;
  }
  // The length of the transformed unit vector converts the collider's width to world units: a
  // width of 0.6 and a length of 1 give a half width of 0.3.
  if (const auto* body = hero->GetComponent<CapsuleCollider2D>(); body && !body->isTrigger)
    v.halfWidth = body->size.x * hero->transform().TransformDirection({1, 0, 0}).Length() / 2;
  if (const auto* attack = hero->GetComponent<PlayerAttackSet>(); attack && attack->idleCannon)
    v.muzzle = attack->idleCannon->transform().position().y - v.position.y;
  const auto* match = hero->FindObjectOfType<MatchInfo>();
  // The event flag is static and counts even without a MatchInfo; the pause can only be asked of a
  // match that exists.
  v.canFight = v.alive && !MatchInfo::eventIsOn && !(match && match->gameIsPaused);
  return v;
}

// An enemy is a living fighter that is not the hero: tagged as one by the waves, or on the
// enemies' layer.
std::vector<EnemyView> ReadEnemies(World& world, const GameObject* hero) {
  // With no content loaded the layer is -1, and the tag alone has to tell an enemy.
  const int enemyLayer = world.content() ? world.content()->project().LayerByName("Enemy") : -1;
  std::vector<EnemyView> out;
  for (const Life_Attributes* life : world.FindObjectsOfType<Life_Attributes>()) {
    const GameObject& obj = life->gameObject();
    // An object waiting for its destruction can still be found by the search, so it is left out
    // here.
    if (&obj == hero || !life->isAlive || obj.destroyPending())
      continue;
    if (obj.layer() != enemyLayer && !HasComponentNamed(obj, "EnemyTag"))
      continue;
    EnemyView e{obj.transform().position().xy(), life->hP};
    // The height is the collider's upper edge measured from the object's origin: an offset of 0.7
    // and a size of 1.4 give 0.7 + 0.7 = 1.4. With neither collider the default height stays.
    if (const auto* capsule = obj.GetComponent<CapsuleCollider2D>())
      e.height = capsule->offset.y + capsule->size.y / 2;
    else if (const auto* box = obj.GetComponent<BoxCollider2D>())
      e.height = box->offset.y + box->size.y / 2;
    out.push_back(e);
  }
  return out;
}

std::vector<GrenadeView> ReadGrenades(World& world, const GameObject* hero) {
  std::vector<GrenadeView> out;
  for (const Granade* g : world.FindObjectsOfType<Granade>()) {
    // The hero's own grenades are no threat to dodge. Without a hero every grenade is kept.
    if (hero && g->owner.get() == hero)
      continue;
    GrenadeView v{g->transform().position().xy(), {}};
    if (const auto* body = g->GetComponent<Rigidbody2D>())
      v.velocity = body->velocity();
    out.push_back(v);
  }
  return out;
}

std::vector<ShotView> ReadShots(World& world, const GameObject* hero) {
  std::vector<ShotView> out;
  if (!hero)
    return out;
  for (const PlasmaB01* shot : world.FindObjectsOfType<PlasmaB01>()) {
    // A shot carries two target layers, and a match with either one makes it a danger to the hero.
    if (shot->crashed ||
        (shot->enemyLayerId01 != hero->layer() && shot->enemyLayerId02 != hero->layer()))
      continue;
    // A shot flies along its own facing.
    const float facing = shot->transform().right().x < 0 ? -1.0f : 1.0f;
    out.push_back({shot->transform().position().xy(), facing * shot->moveSpeed});
  }
  return out;
}

// Static solid boxes on the layers the hero stands on.
std::vector<Surface> ReadSurfaces(World& world, int groundMask) {
  std::vector<Surface> out;
  for (const BoxCollider2D* box : world.FindObjectsOfType<BoxCollider2D>()) {
    const GameObject& obj = box->gameObject();
    // Boxes with a rigidbody are left out because they may move. The mask test shifts the layer's
    // bit down to the lowest place: mask 8 and layer 3 give 8 >> 3 = 1, so the box counts.
    if (box->isTrigger || !box->enabled() || box->attachedRigidbody() ||
        !(groundMask >> obj.layer() & 1))
      continue;
    const Transform& t = obj.transform();
    const Vec3 centre = t.TransformPoint({box->offset.x, box->offset.y, 0});
    // Half sizes use lengths, not directions, so the surface is an upright box around the centre.
    // A centre at x 5 with a width of 4 and a length of 1 runs from 3 to 7.
    const float halfW = box->size.x * t.TransformDirection({1, 0, 0}).Length() / 2;
    const float halfH = box->size.y * t.TransformDirection({0, 1, 0}).Length() / 2;
    out.push_back({centre.x - halfW, centre.x + halfW, centre.y + halfH, centre.y - halfH});
  }
  return out;
}

std::vector<ButtonView> ReadButtons(World& world) {
  std::vector<ButtonView> out;
  for (UiButton* b : world.FindObjectsOfType<UiButton>()) {
    if (!b->interactable || !b->isActiveAndEnabled())
      continue;
    ButtonView v{b, b->gameObject().path(), {}};
    for (const ClickBinding& c : b->onClick)
      v.messages.push_back(c.message);
    out.push_back(std::move(v));
  }
  return out;
}

}  // namespace

bool ButtonView::Sends(const std::string& message) const {
  return std::find(messages.begin(), messages.end(), message) != messages.end();
}

// With the feet at height 2 and the default limits, tops from 1.0 to 2.3 qualify. On equal tops
// the first in the list wins. The result points into `surfaces`, so it is valid only while that
// vector is left unchanged.
const Surface* SceneView::SurfaceUnder(Vec2 p, float reach, float depth) const {
  const Surface* best = nullptr;
  for (const Surface& s : surfaces)
    if (s.Covers(p.x) && s.top <= p.y + reach && s.top >= p.y - depth &&
        (!best || s.top > best->top))
      best = &s;
  return best;
}

// When several buttons send the same message, the first one read wins. The result points into
// `buttons`.
const ButtonView* SceneView::Button(const std::string& message) const {
  for (const ButtonView& b : buttons)
    if (b.Sends(message))
      return &b;
  return nullptr;
}

bool HasComponentNamed(const GameObject& object, const std::string& typeName) {
  for (const auto& c : object.components())
    if (c->type().name == typeName)
      return true;
  return false;
}

SceneView ReadScene(World& world) {
  SceneView v;
  v.scene = world.sceneName();
  const PlayerMovement* hero = world.FindObjectOfType<PlayerMovement>();
  const GameObject* heroObject = hero ? &hero->gameObject() : nullptr;
  v.hero = ReadHero(hero);
  v.enemies = ReadEnemies(world, heroObject);
  v.grenades = ReadGrenades(world, heroObject);
  v.shots = ReadShots(world, heroObject);
  // Without a hero the mask is 0, so no layer passes and the list of surfaces is empty.
  v.surfaces = ReadSurfaces(world, hero ? static_cast<int>(hero->whatIsGround) : 0);
  v.buttons = ReadButtons(world);
  // The gadget number is static and could be read without a match; reading it only here keeps it
  // at -1 outside one.
  if (const auto* match = world.FindObjectOfType<MatchInfo>()) {
    v.chips = match->chips;
    v.gadgetCost = match->currentGadgetCost;
    v.gadgetId = MatchInfo::currentGadgetId;
  }
  return v;
}

}  // namespace gb
