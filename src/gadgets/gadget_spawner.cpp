/*
 * Takes a thrown capsule from launch to removal. Start launches it and sets a 3 s timeout, then
 * FixedUpdate probes the ground and lets Decide run once. Decide either hands over to Refuse or
 * takes the chips and stores the chosen template and id. After that the animation is in charge:
 * its events call GadgetDeployment, which uses up the stored template, and BoomByebye, which
 * destroys the capsule. Two flags hold the state: canOpenThis means still undecided, and opened
 * means paid, which other capsules read in GadgetNear.
 */
#include "gadgets/gadget_spawner.h"

#include <optional>
#include <string>

#include "engine/log.h"
#include "engine/physics.h"
#include "engine/world.h"
#include "gadgets/gadget_price_tag.h"
#include "match/match_info.h"

namespace {

// The animator parameters this code sets, checked against the controllers at load.
const gb::AnimName kStart{"GadgetSpawner", "start", gb::AnimName::Trigger};

}  // namespace

void GadgetSpawner::Awake() {
  matchInfo = FindObjectOfType<MatchInfo>();
  animator = GetComponent<gb::Animator>();
}

// Reads moveRight and throwVelocity once, so the thrower must set both before Start runs.
void GadgetSpawner::Start() {
  transform().SetLocalEulerAngles(moveRight ? gb::Vec3{0, 0, 0} : gb::Vec3{0, -180, 0});
  // Turning the capsule does not change its velocity, so x gets its sign here: {4, 6} thrown left
  // becomes {-4, 6}.
  if (auto* body = GetComponent<gb::Rigidbody2D>())
    body->SetVelocity({moveRight ? throwVelocity.x : -throwVelocity.x, throwVelocity.y});
  // The timeout is not cancelled on landing; GoodForNothing checks for itself whether it still
  // applies.
  Invoke("GoodForNothing", 3);
}

void GadgetSpawner::FixedUpdate() {
  // Without a groundCheck point the probe is centred on the capsule itself.
  const gb::Vec2 feet = (groundCheck ? groundCheck->transform() : transform()).position().xy();
  isGrounded = gb::Physics2D::OverlapCircle(world(), feet, checkRadius, whatIsGround) != nullptr;
  if (isGrounded && canOpenThis)
    Decide();
}

// Taken once, on the first physics tick on the ground.
void GadgetSpawner::Decide() {
  // Cleared before the checks, so a refusal is as final as an opening: later ground ticks do not
  // decide again and the timeout leaves the capsule alone.
  canOpenThis = false;
  if (!matchInfo) {
    gb::Log::Error("GadgetSpawner found no MatchInfo in the scene: the capsule cannot open");
    Refuse("noGadget", "there is no match");
    return;
  }
  const int id = MatchInfo::currentGadgetId;
  const gb::Template* chosen = PrefabFor(id);
  const std::optional<int> price = matchInfo->PriceOf(id);
  // Ids outside 0 to 2 have no template, and an unassigned prefab counts the same. The price must
  // be known too, because it is dereferenced below.
  if (!chosen || !price) {
    gb::Log::Warning("GadgetSpawner has no gadget for id " + std::to_string(id));
    Refuse("noGadget", "no gadget for id " + std::to_string(id));
    return;
  }
  // Room is tested before chips, so a capsule that fails both shows noRoom and the price tag does
  // not shake.
  if (GadgetNear()) {
    Refuse("noRoom", "a gadget stands too near");
    return;
  }
  // Exactly the price is enough: 50 chips pay for a gadget of 50 and leave 0.
  if (matchInfo->chips < *price) {
    Refuse("noChips", "it costs " + std::to_string(*price) + " chips and the match holds " +
                          std::to_string(matchInfo->chips));
    if (auto* tag = FindObjectOfType<GadgetPriceTag>())
      tag->Refused();
    return;
  }
  if (animator)
    animator->SetTrigger(kStart);
  // Paid at the decision, not when the gadget appears, so the next capsule sees the reduced sum:
  // with 70 chips and a price of 40, the first leaves 30 and a second is refused.
  matchInfo->chips -= *price;
  thisGadget = chosen;
  thisGadgetId = id;
  // Set only on this path, so a refused capsule does not block its neighbours in GadgetNear.
  opened = true;
}

// The trigger picks the refusal animation, while the reason goes only to the log. matchInfo can be
// null here, since Decide also refuses when there is no match.
void GadgetSpawner::Refuse(const char* trigger, const std::string& why) {
  gb::Log::Info("The capsule was refused: " + why);
  if (matchInfo)
    matchInfo->AudioClipPlayer(refusedAudioClip);
  // The refusal animation shows why and removes the capsule; a capsule whose animation does
  // not (none, or a broken one) goes a little later all the same.
  if (!animator) {
    Destroy(&gameObject());
    return;
  }
  animator->SetTrigger(trigger);
  Invoke("BoomByebye", kRefusalSeconds);
}

bool GadgetSpawner::GadgetNear() {
  const gb::Vec2 here = transform().position().xy();
  // A gadget made this frame must count, though physics has not stepped since.
  gb::Physics2D::SyncTransforms(world());
  // The mask must leave out the layer of the capsule's own collider, or the capsule would find
  // itself and be refused.
  if (gb::Physics2D::OverlapCircle(world(), here, gadgetCheckRange, gadgetMask))
    return true;
  // A capsule that has opened is a gadget on its way: two capsules landing side by side must
  // not both pass before either gadget exists.
  for (GadgetSpawner* other : FindObjectsOfType<GadgetSpawner>())
    if (other != this && other->opened &&
        (other->transform().position().xy() - here).Length() <= gadgetCheckRange)
      return true;
  return false;
}

// canOpenThis is still true only if the capsule never touched ground; a decided one is left to its
// animation.
void GadgetSpawner::GoodForNothing() {
  if (canOpenThis)
    Destroy(&gameObject());
}

// The ids here must stay in step with those in PointFor.
const gb::Template* GadgetSpawner::PrefabFor(int gadgetId) const {
  switch (gadgetId) {
    case 0:
      return kCPrefab;
    case 1:
      return turretPrefab;
    case 2:
      return shieldPrefab;
    default:
      return nullptr;
  }
}

// The default serves id 2. Other ids do not get this far, because Decide stores an id only when
// PrefabFor has a template for it.
gb::GameObject* GadgetSpawner::PointFor(int gadgetId) const {
  switch (gadgetId) {
    case 0:
      return keyCrackerPos.get();
    case 1:
      return turretPosition.get();
    default:
      return shieldPosition.get();
  }
}

void GadgetSpawner::GadgetDeployment() {
  // Empty for a capsule that was refused or has already unpacked.
  if (!thisGadget)
    return;
  gb::GameObject* point = PointFor(thisGadgetId);
  Instantiate(thisGadget, (point ? point->transform() : transform()).position());
  // Once: an opening animation played again must not make a second gadget for one price.
  thisGadget = nullptr;
}

void GadgetSpawner::SpawnHasSound() {
  if (matchInfo)
    matchInfo->AudioClipPlayer(spawnAudioClip);
}

void GadgetSpawner::BoomByebye() {
  Destroy(&gameObject());
}

GB_REFLECT(GadgetSpawner) {
  gb::Reflect<GadgetSpawner>("GadgetSpawner")
      .Field("groundCheck", &GadgetSpawner::groundCheck)
      .Field("whatIsGround", &GadgetSpawner::whatIsGround)
      .Field("checkRadius", &GadgetSpawner::checkRadius)
      .Field("isGrounded", &GadgetSpawner::isGrounded)
      .Field("keyCrackerPos", &GadgetSpawner::keyCrackerPos)
      .Field("turretPosition", &GadgetSpawner::turretPosition)
      .Field("shieldPosition", &GadgetSpawner::shieldPosition)
      .Field("kCPrefab", &GadgetSpawner::kCPrefab)
      .Field("turretPrefab", &GadgetSpawner::turretPrefab)
      .Field("shieldPrefab", &GadgetSpawner::shieldPrefab)
      .Field("gadgetMask", &GadgetSpawner::gadgetMask)
      .Field("gadgetCheckRange", &GadgetSpawner::gadgetCheckRange)
      .Field("matchInfo", &GadgetSpawner::matchInfo)
      .Field("thisGadget", &GadgetSpawner::thisGadget)
      .Field("thisGadgetId", &GadgetSpawner::thisGadgetId)
      .Field("moveRight", &GadgetSpawner::moveRight)
      .Field("throwVelocity", &GadgetSpawner::throwVelocity)
      .Field("canOpenThis", &GadgetSpawner::canOpenThis)
      .Field("opened", &GadgetSpawner::opened)
      .Field("spawnAudioClip", &GadgetSpawner::spawnAudioClip)
      .Field("refusedAudioClip", &GadgetSpawner::refusedAudioClip)
      .Message("GoodForNothing", &GadgetSpawner::GoodForNothing)
      .Message("GadgetDeployment", &GadgetSpawner::GadgetDeployment)
      .Message("SpawnHasSound", &GadgetSpawner::SpawnHasSound)
      .Message("BoomByebye", &GadgetSpawner::BoomByebye);
}
