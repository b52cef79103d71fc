/*
 * Flies a thrown grenade and deals its blast. Start turns it to its side, gives it upward speed
 * and books an 8 s limit; each fixed tick then carries it forward until it lands or enemyAirTouch
 * is set. Landing raises an animator flag, and the blast, its sound and the removal are separate
 * steps that the animation calls.
 */
#include "combat/granade.h"

#include "combat/life_attributes.h"
#include "engine/world.h"
#include "match/match_info.h"

namespace {

// The animator parameters this code sets, checked against the controllers at load.
const gb::AnimName kIsGrounded{"Granade", "isGrounded", gb::AnimName::Bool};

}  // namespace

void Granade::Start() {
  transform().SetLocalEulerAngles(moveRight ? gb::Vec3{0, 0, 0} : gb::Vec3{0, -180, 0});
  rigid = GetComponent<gb::Rigidbody2D>();
  animator = GetComponent<gb::Animator>();
  // The body gets no sideways speed here, because FixedUpdate does the forward travel by moving
  // the transform.
  if (rigid)
    rigid->SetVelocity({0, 10});
  Invoke("GoodForNothing", 8);
}

void Granade::FixedUpdate() {
  isGrounded =
      groundCheck && gb::Physics2D::OverlapCircle(world(), groundCheck->transform().position().xy(),
                                                  checkRadius, whatIsGround) != nullptr;
  if (isGrounded && animator)
    animator->SetBool(kIsGrounded, true);
  // The step runs along the grenade's own x axis, which Start turned round for a throw to the
  // left, so a positive thrownSpeed serves both ways. At 6 m/s a tick of 0.02 s moves it 0.12 m.
  if (!isGrounded && !enemyAirTouch)
    transform().Translate({thrownSpeed * time().deltaTime, 0, 0});
}

// Removes a grenade still in the air when the limit runs out; one on the ground is left to
// ByeGranade.
void Granade::GoodForNothing() {
  if (!isGrounded)
    Destroy(&gameObject());
}

void Granade::Explosion() {
  const gb::Vec2 centre =
      attacklocation ? attacklocation->transform().position().xy() : transform().position().xy();
  // Distance does not weaken the blast: a fighter at the rim is dealt the same attackPower as one
  // at the centre.
  for (gb::Collider2D* c : gb::Physics2D::OverlapCircleAll(world(), centre, attackRange, enemyMask))
    if (auto* life = c->gameObject().GetComponent<Life_Attributes>())
      life->NormalDamage(attackPower, owner.get());
}

void Granade::ExplosionHasSound() {
  if (auto* match = FindObjectOfType<MatchInfo>())
    match->AudioClipPlayer(explosionClip);
}

void Granade::ByeGranade() {
  Destroy(&gameObject());
}

GB_REFLECT(Granade) {
  gb::Reflect<Granade>("Granade")
      .Field("owner", &Granade::owner)
      .Field("attackPower", &Granade::attackPower)
      .Field("attacklocation", &Granade::attacklocation)
      .Field("attackRange", &Granade::attackRange)
      .Field("enemyMask", &Granade::enemyMask)
      .Field("thrownSpeed", &Granade::thrownSpeed)
      .Field("moveRight", &Granade::moveRight)
      .Field("whatIsGround", &Granade::whatIsGround)
      .Field("groundCheck", &Granade::groundCheck)
      .Field("checkRadius", &Granade::checkRadius)
      .Field("isGrounded", &Granade::isGrounded)
      .Field("explosionClip", &Granade::explosionClip)
      .Field("enemyAirTouch", &Granade::enemyAirTouch)
      .Message("GoodForNothing", &Granade::GoodForNothing)
      .Message("Explosion", &Granade::Explosion)
      .Message("ExplosionHasSound", &Granade::ExplosionHasSound)
      .Message("ByeGranade", &Granade::ByeGranade);
}
