/*
 * Drives a thrown blade from toss to removal. Start sets facing and upward speed, then FixedUpdate
 * probes around groundCheck every physics step and moves the blade, while OnTriggerEnter2D handles
 * turns and hits. Both paths end in Slash, whose crashed flag stops forward movement and further
 * hits. From there the animator takes over: RazorSlash sets its trigger, and the animation events
 * deal the damage, play the sound and destroy the object.
 */
#include "combat/razor_blade.h"

#include "combat/life_attributes.h"
#include "engine/log.h"
#include "engine/world.h"
#include "match/match_info.h"

namespace {

// The animator parameters this code sets, checked against the controllers at load.
const gb::AnimName kIsGrounded{"RazorBlade", "isGrounded", gb::AnimName::Bool};
const gb::AnimName kSlash{"RazorBlade", "Slash", gb::AnimName::Trigger};

}  // namespace

void RazorBlade::Start() {
  transform().SetLocalEulerAngles(moveRight ? gb::Vec3{0, 0, 0} : gb::Vec3{0, -180, 0});
  rigid = GetComponent<gb::Rigidbody2D>();
  animator = GetComponent<gb::Animator>();
  if (rigid)
    rigid->SetVelocity({0, 10});  // tossed up; gravity brings it down
  // A single check 8 seconds from now, not a fixed lifetime: a blade that is on the ground at that
  // moment stays.
  Invoke("GoodForNothing", 8);
  // Read once here, so the thrower has to set thrownSpeed before Start runs.
  moveSpeed = thrownSpeed;
}

// Without a groundCheck object the answer is false for every mask, so the blade neither lands nor
// hits through FixedUpdate; trigger contacts still work.
bool RazorBlade::Overlaps(int mask) const {
  if (!groundCheck)
    return false;
  return gb::Physics2D::OverlapCircle(world(), groundCheck->transform().position().xy(),
                                      checkRadius, mask) != nullptr;
}

// Callers test crashed first, so the routine starts once per blade.
void RazorBlade::Slash() {
  StartRoutine(RazorSlash());
  crashed = true;
}

void RazorBlade::FixedUpdate() {
  isGrounded = Overlaps(whatIsGround);
  razoredHead = Overlaps(enemyMask);
  if (razoredHead && !crashed) {
    gb::Log::Info("Razor hit the player");
    Slash();
  }
  // Uses the speed from before any landing in this step. The x step is positive for both facings,
  // so direction comes from the rotation alone.
  const gb::Vec3 step{moveSpeed * time().deltaTime, 0, 0};
  if (isGrounded) {
    if (!crashed) {
      if (animator)
        animator->SetBool(kIsGrounded, true);
      // Stays in force afterwards: a blade that runs off an edge goes on in the air at
      // groundSpeed, not thrownSpeed.
      moveSpeed = groundSpeed;
      transform().Translate({moveSpeed * time().deltaTime, 0, 0});
    }
    return;
  }
  if (!crashed && !enemyAirTouch)
    transform().Translate(step);
}

void RazorBlade::OnTriggerEnter2D(gb::Collider2D& other) {
  if (crashed)
    return;
  const int layer = other.gameObject().layer();
  if (layer == enemyLayerId01 || layer == enemyLayerId02) {
    gb::Log::Info("Razor hit the player");
    Slash();
  } else if (layer == wallLayerId || layer == floorLayerId || layer == enemyLayerID) {
    // With wallBounce 2, two wall or floor contacts turn the blade and the third slashes. Contacts
    // on enemyLayerID leave the count alone, but they too slash once it is 0.
    if (wallBounce > 0) {
      moveRight = !moveRight;
      transform().SetLocalEulerAngles(moveRight ? gb::Vec3{0, 0, 0} : gb::Vec3{0, -180, 0});
      if (layer == floorLayerId || layer == wallLayerId)
        --wallBounce;
    } else {
      gb::Log::Info("Bullet crashed against a wall");
      Slash();
    }
  }
}

// Goes by isGrounded as the last physics step left it.
void RazorBlade::GoodForNothing() {
  if (!isGrounded)
    Destroy(&gameObject());
}

// The trigger follows the hit by 0.1 seconds, while crashed is set at once, so the blade already
// stands still during the wait.
gb::Routine RazorBlade::RazorSlash() {
  co_await gb::Wait{0.1f};
  if (animator)
    animator->SetTrigger(kSlash);
}

// Centred on the blade itself, unlike the hit test, which is centred on groundCheck.
void RazorBlade::Explosion() {
  // Every collider counts: a fighter with two colliders in range is hit twice.
  for (gb::Collider2D* c : gb::Physics2D::OverlapCircleAll(world(), transform().position().xy(),
                                                           attackRange, enemyMask))
    if (auto* life = c->gameObject().GetComponent<Life_Attributes>())
      life->NormalDamage(attackPower, &gameObject());
}

// Played through MatchInfo rather than by the blade; with none in the world the sound is skipped.
void RazorBlade::RazorHasSound() {
  if (auto* match = FindObjectOfType<MatchInfo>())
    match->AudioClipPlayer(razorSound);
}

void RazorBlade::BoomByeBye() {
  Destroy(&gameObject());
}

// Start passes "GoodForNothing" to Invoke as text, so a rename has to change both places.
GB_REFLECT(RazorBlade) {
  gb::Reflect<RazorBlade>("RazorBlade")
      .Field("attackPower", &RazorBlade::attackPower)
      .Field("attackRange", &RazorBlade::attackRange)
      .Field("thrownSpeed", &RazorBlade::thrownSpeed)
      .Field("groundSpeed", &RazorBlade::groundSpeed)
      .Field("moveSpeed", &RazorBlade::moveSpeed)
      .Field("moveRight", &RazorBlade::moveRight)
      .Field("whatIsGround", &RazorBlade::whatIsGround)
      .Field("groundCheck", &RazorBlade::groundCheck)
      .Field("checkRadius", &RazorBlade::checkRadius)
      .Field("isGrounded", &RazorBlade::isGrounded)
      .Field("razoredHead", &RazorBlade::razoredHead)
      .Field("razorSound", &RazorBlade::razorSound)
      .Field("enemyAirTouch", &RazorBlade::enemyAirTouch)
      .Field("crashed", &RazorBlade::crashed)
      .Field("wallBounce", &RazorBlade::wallBounce)
      .Field<gb::AsLayer>("enemyLayerId01", &RazorBlade::enemyLayerId01)
      .Field<gb::AsLayer>("enemyLayerId02", &RazorBlade::enemyLayerId02)
      .Field("enemyMask", &RazorBlade::enemyMask)
      .Field<gb::AsLayer>("wallLayerId", &RazorBlade::wallLayerId)
      .Field<gb::AsLayer>("floorLayerId", &RazorBlade::floorLayerId)
      .Field<gb::AsLayer>("enemyLayerID", &RazorBlade::enemyLayerID)
      .Message("GoodForNothing", &RazorBlade::GoodForNothing)
      .Message("Explosion", &RazorBlade::Explosion)
      .Message("RazorHasSound", &RazorBlade::RazorHasSound)
      .Message("BoomByeBye", &RazorBlade::BoomByeBye)
      .Routine("RazorSlash", &RazorBlade::RazorSlash);
}
