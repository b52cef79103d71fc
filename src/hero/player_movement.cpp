/*
 * Drives the hero from the virtual input, split over two clocks. Update copies the life state,
 * turns the hero, starts attacks and reacts to lost hit points and death; FixedUpdate probes
 * ground and ceiling, then runs and jumps. FixedUpdate obeys the isAlive that Update last read,
 * while its moveRight, isGrounded and isRunning decide the facing and the muzzle in Update. A
 * damage event or MatchInfo::eventIsOn suspends control.
 */
#include "hero/player_movement.h"

#include "combat/life_attributes.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/world.h"
#include "hero/player_attack_set.h"
#include "match/match_info.h"

namespace {

// The animator parameters this code sets, checked against the controllers at load.
const gb::AnimName kDamage{"PlayerMovement", "damage", gb::AnimName::Trigger};
const gb::AnimName kDie{"PlayerMovement", "die", gb::AnimName::Trigger};
const gb::AnimName kAttack{"PlayerMovement", "Attack", gb::AnimName::Trigger};
const gb::AnimName kIsRunning{"PlayerMovement", "isRunning", gb::AnimName::Bool};
const gb::AnimName kIsGrounded{"PlayerMovement", "isGrounded", gb::AnimName::Bool};
const gb::AnimName kGoBackToIdle{"PlayerMovement", "GoBackToIdle", gb::AnimName::Trigger};
const gb::AnimName kVictory{"PlayerMovement", "victory", gb::AnimName::Trigger};
constexpr gb::Vec3 kFacingRight{0, 0, 0};
// The half turn about y points the hero's own x axis left, so FixedUpdate can step by a positive x
// in both directions.
constexpr gb::Vec3 kFacingLeft{0, -180, 0};
}  // namespace

void PlayerMovement::Start() {
  playerAttack = GetComponent<PlayerAttackSet>();
  rigidbody = GetComponent<gb::Rigidbody2D>();
  animator = GetComponent<gb::Animator>();
  life = GetComponent<Life_Attributes>();
  if (!leftJoystick)
    gb::Log::Error("The left joystick is not attached.");
  moveRight = true;
}

void PlayerMovement::Update() {
  if (!life)
    return;
  isAlive = life->isAlive;
  // While an event is on, the attack pause stands still and hit points are not compared, so a loss
  // during it shows as one reaction afterwards. A blow that has already cleared life->isAlive
  // skips the hurt reaction and leaves only the death animation.
  if (isAlive && !MatchInfo::eventIsOn) {
    transform().SetLocalEulerAngles(moveRight ? kFacingRight : kFacingLeft);
    if (!damageEvent) {
      auto* input = world().service<gb::VirtualInput>();
      // One attack a frame: a shot pressed with a throw starts the pause and the throw waits.
      if (input && input->ButtonDown(gb::buttons::Shot) && timeBtwAttack <= 0)
        Attack(false);
      if (input && input->ButtonDown(gb::buttons::Deploy) && timeBtwAttack <= 0)
        Attack(true);
    }
    // Counts down in the attack's own frame too: 0.3 with frames of 0.125 s goes 0.175, 0.05,
    // -0.075, so the third frame after the shot can fire again.
    if (timeBtwAttack > 0)
      timeBtwAttack -= time().deltaTime;

    hp = life->hP;
    if (hp < oldHp) {
      if (animator)
        animator->SetTrigger(kDamage);
      if (auto* match = FindObjectOfType<MatchInfo>())
        match->AudioClipPlayer(damageSound);
      oldHp = hp;
    } else if (hp > oldHp) {
      oldHp = hp;  // the starting hit points and heals come in silently
    }
  }
  // Outside the event check, so the death still plays while an event is on; the flag keeps it to
  // one trigger.
  if (!isAlive && !deadAnimPlayed) {
    if (animator)
      animator->SetTrigger(kDie);
    deadAnimPlayed = true;
  }
}

void PlayerMovement::Attack(bool gadget) {
  if (animator)
    animator->SetTrigger(kAttack);
  if (playerAttack) {
    // The air case is tested first, because a hero that runs off a ledge still has isRunning set.
    // The value must be in place before the shot is created below.
    playerAttack->caseCannon = !isGrounded ? 3 : isRunning ? 2 : 1;
    if (gadget)
      playerAttack->ShootGadget(moveRight);
    else
      playerAttack->ShootABullet(moveRight);
  }
  timeBtwAttack = startTimeBtwAttack;
}

// An unset point counts as no contact: without groundCheck the hero cannot take off and fires as
// airborne.
bool PlayerMovement::Overlaps(const gb::Handle<gb::GameObject>& point) const {
  if (!point)
    return false;
  return gb::Physics2D::OverlapCircle(world(), point->transform().position().xy(), checkRadius,
                                      whatIsGround) != nullptr;
}

void PlayerMovement::SetRunning(bool running) {
  if (animator)
    animator->SetBool(kIsRunning, running);
  isRunning = running;
}

void PlayerMovement::FixedUpdate() {
  if (!isAlive)
    return;
  // Both probes come before the early return below, so the contacts stay current while control is
  // suspended.
  isGrounded = Overlaps(groundCheck);
  if (animator)
    animator->SetBool(kIsGrounded, isGrounded);
  headHit = Overlaps(headcheck);

  if (damageEvent || MatchInfo::eventIsOn) {
    if (MatchInfo::eventIsOn)
      SetRunning(false);
    return;
  }

  auto* input = world().service<gb::VirtualInput>();
  gb::Vec2 stick;
  if (leftJoystick)
    stick = leftJoystick->direction();
  else if (input)
    stick = input->joystick();
  leftJoystickInput = {stick.x, stick.y, 0};
  // A stick at x 0.3 stops the run but keeps the facing; -0.8 runs and sets the facing to left.
  if (leftJoystickInput.Length() < 0.00001f) {
    SetRunning(false);
  } else if (stick.x > 0.5f || stick.x < -0.5f) {
    // Along the facing of the last frame tick: the turn itself comes with the next frame.
    transform().Translate({moveSpeed * time().deltaTime, 0, 0});
    SetRunning(true);
    moveRight = stick.x > 0.5f;
  } else {
    SetRunning(false);
  }

  if (headHit)
    jumpTimeCounter = 0;
  if (!input || !rigidbody)
    return;
  if (input->ButtonDownInTick(gb::buttons::Jump) && isGrounded) {
    jumpTimeCounter = jumptTime;
    rigidbody->SetVelocity({0, jumpForce});
    gb::AudioSource::PlayClipUnpanned(world(), jumpSound);
  }
  // Holding the button renews the upward speed each tick against gravity: with jumpForce 10 and
  // jumptTime 0.4 that is 6 metres per second for 0.4 s, about 2.4 metres.
  if (input->ButtonHeld(gb::buttons::Jump) && jumpTimeCounter > 0) {
    rigidbody->SetVelocity({0, jumpForce * 0.6f});
    jumpTimeCounter -= time().deltaTime;
  }
  // Letting go in the air empties the counter, so a second press before landing cannot resume the
  // rise.
  if (input->ButtonUpInTick(gb::buttons::Jump))
    jumpTimeCounter = isGrounded ? jumptTime : 0;
}

void PlayerMovement::GoBackToIdle() {
  if (animator)
    animator->SetTrigger(kGoBackToIdle);
}
// Blocks attacks, running and jumping until EndDamageEvent arrives; no other method here clears
// the flag, so a start without its end leaves the hero without control.
void PlayerMovement::StartDamageEvent() {
  damageEvent = true;
}
void PlayerMovement::EndDamageEvent() {
  damageEvent = false;
}
void PlayerMovement::VictoryPose() {
  if (animator)
    animator->SetTrigger(kVictory);
}

GB_REFLECT(PlayerMovement) {
  gb::Reflect<PlayerMovement>("PlayerMovement")
      .Field("leftJoystick", &PlayerMovement::leftJoystick)
      .Field("moveSpeed", &PlayerMovement::moveSpeed)
      .Field("groundCheck", &PlayerMovement::groundCheck)
      .Field("moveRight", &PlayerMovement::moveRight)
      .Field("isGrounded", &PlayerMovement::isGrounded)
      .Field("headHit", &PlayerMovement::headHit)
      .Field("headcheck", &PlayerMovement::headcheck)
      .Field("checkRadius", &PlayerMovement::checkRadius)
      .Field("whatIsGround", &PlayerMovement::whatIsGround)
      .Field("jumpForce", &PlayerMovement::jumpForce)
      .Field("isAlive", &PlayerMovement::isAlive)
      .Field("deadAnimPlayed", &PlayerMovement::deadAnimPlayed)
      .Field("damageEvent", &PlayerMovement::damageEvent)
      .Field("jumpTimeCounter", &PlayerMovement::jumpTimeCounter)
      .Field("jumptTime", &PlayerMovement::jumptTime)
      .Field("isRunning", &PlayerMovement::isRunning)
      .Field("timeBtwAttack", &PlayerMovement::timeBtwAttack)
      .Field("startTimeBtwAttack", &PlayerMovement::startTimeBtwAttack)
      .Field("hp", &PlayerMovement::hp)
      .Field("oldHp", &PlayerMovement::oldHp)
      .Field("damageSound", &PlayerMovement::damageSound)
      .Field("jumpSound", &PlayerMovement::jumpSound)
      .Message("GoBackToIdle", &PlayerMovement::GoBackToIdle)
      .Message("StartDamageEvent", &PlayerMovement::StartDamageEvent)
      .Message("EndDamageEvent", &PlayerMovement::EndDamageEvent)
      .Message("VictoryPose", &PlayerMovement::VictoryPose);
}
