#include "combat/movement.h"

#include <algorithm>
#include <cmath>

#include "engine/random.h"
#include "engine/world.h"
#include "match/match_info.h"

namespace {

// The controllers' parameters this code sets.
const gb::AnimName kIsGrounded{"Movement", "isGrounded", gb::AnimName::Bool};
const gb::AnimName kJump{"Movement", "Jump", gb::AnimName::Trigger};
const gb::AnimName kAired{"Movement", "Aired", gb::AnimName::Trigger};

gb::Vec2 PointOf(const gb::Handle<gb::GameObject>& point, const gb::Transform& fallback) {
  return (point ? point->transform() : fallback).position().xy();
}

}  // namespace

void Movement::Awake() {
  animator = GetComponent<gb::Animator>();
  rb = GetComponent<gb::Rigidbody2D>();
  MeasureBody();
}

void Movement::MeasureBody() {
  const float scale = std::abs(transform().localScale().x);
  if (const auto* capsule = GetComponent<gb::CapsuleCollider2D>()) {
    bodyWidth = capsule->size.x * scale;
    bodyMiddle = capsule->offset.y * std::abs(transform().localScale().y);
  } else if (const auto* box = GetComponent<gb::BoxCollider2D>()) {
    bodyWidth = box->size.x * scale;
    bodyMiddle = box->offset.y * std::abs(transform().localScale().y);
  }
}

void Movement::FixedUpdate() {
  isGrounded = gb::Physics2D::OverlapCircle(world(), PointOf(groundCheck, transform()), checkRadius,
                                            whatIsGround) != nullptr;
  if (!isGrounded)
    patrolCounter = 3;  // every time in the air, three edge turns again
  if (animator)
    animator->SetBool(kIsGrounded, isGrounded);
  if (!isGrounded || !rb || rb->isKinematic)
    return;  // in the air the fall and the jump are the body's own; a dead one is frozen
  KeepFooting();
  if (!MatchInfo::eventIsOn)
    KeepApart();
}

void Movement::KeepFooting() {
  const gb::Vec2 v = rb->velocity();
  if (v.x == 0)
    return;
  // Never faster sideways than it walks, and that fades at once.
  float vx = std::clamp(v.x, -moveSpeed, moveSpeed);
  const float brake = groundGrip * time().deltaTime;
  vx = std::abs(vx) <= brake ? 0 : vx - std::copysign(brake, vx);
  rb->SetVelocity({vx, v.y});
}

void Movement::KeepApart() {
  if (keepApart == 0)
    return;
  if (bodyWidth <= 0)
    MeasureBody();  // a body given its collider after creation
  if (bodyWidth <= 0)
    return;
  const gb::Vec2 feet = transform().position().xy();
  const gb::Vec2 middle{feet.x, feet.y + bodyMiddle};
  // In creation order, this body among them: who yields when two stand on one spot.
  const std::vector<gb::Collider2D*> near =
      gb::Physics2D::OverlapCircleAll(world(), middle, bodyWidth, keepApart);
  bool seenSelf = false;
  float push = 0;
  for (gb::Collider2D* c : near) {
    gb::GameObject& other = c->gameObject();
    if (&other == &gameObject()) {
      seenSelf = true;
      continue;
    }
    const Movement* fellow = other.GetComponent<Movement>();
    if (!fellow || c->isTrigger)
      continue;
    const gb::Vec2 there = other.transform().position().xy();
    if (std::abs(there.y - feet.y) > std::max(bodyMiddle, fellow->bodyMiddle))
      continue;  // one stands on a ledge over the other
    const float dx = feet.x - there.x;
    const float inside = (bodyWidth + fellow->bodyWidth) / 2 - std::abs(dx);
    if (inside <= 0)
      continue;
    const float away = dx != 0 ? std::copysign(1.0f, dx) : seenSelf ? 1.0f : -1.0f;
    // The whole way, as if the other could not move (a wall or a ledge may hold it).
    push += away * inside;
  }
  if (push == 0)
    return;
  const float most = separationSpeed * time().deltaTime;
  const float step = std::clamp(push, -most, most);
  if (CanStep(step))
    transform().TranslateWorld({step, 0, 0});
}

bool Movement::CanStep(float metres) {
  const float way = metres > 0 ? 1.0f : -1.0f;
  const gb::Vec2 feet = transform().position().xy();
  const float reach = bodyWidth / 2 + std::abs(metres);
  if (gb::Physics2D::Raycast(world(), {feet.x, feet.y + bodyMiddle}, {way, 0}, reach, whatIsWall))
    return false;
  // Off a ledge only by walking, never by a shove from a fellow.
  return static_cast<bool>(gb::Physics2D::Raycast(world(), {feet.x + way * reach, feet.y + 0.3f},
                                                  {0, -1}, 0.6f, whatIsGround));
}

void Movement::Update() {
  // Also while standing, during boards and after death: the tests only turn the enemy.
  const gb::Vec2 ahead{moveRight ? 1.0f : -1.0f, 0};
  if (gb::Physics2D::Raycast(world(), PointOf(enemyDetectFront, transform()), ahead, 1, whatIsWall))
    Flip();
  // In the air the downward ray could miss the ground and use up turns for no edge.
  if (!isGrounded)
    return;
  const bool groundAhead = static_cast<bool>(
      gb::Physics2D::Raycast(world(), PointOf(edgeSeeker, transform()), {0, -1}, 3, whatIsGround));
  // An edge here means no ground within 3 m below the seeker, so a lower step does not turn the
  // enemy.
  if (!groundAhead && patrolCounter > 0) {
    Flip();
    patrolCounter -= 1;
  }
}

// Steps along the local x axis, which Flip points left or right, so a positive moveSpeed goes
// forward on both sides.
void Movement::Walker() {
  transform().Translate({moveSpeed * time().deltaTime, 0, 0});
}

// The angles are set outright from the old moveRight, not added up, so repeated turns cannot
// drift. Setting moveRight alone would send the rays one way and the steps the other.
void Movement::Flip() {
  transform().SetLocalEulerAngles(moveRight ? gb::Vec3{0, -180, 0} : gb::Vec3{0, 0, 0});
  moveRight = !moveRight;
}

void Movement::JumpingAnim() {
  if (!canJump)
    return;
  const int roll = gb::Random::Range(0, 10);
  if (roll >= 4 && roll <= 8 && animator)
    animator->SetTrigger(kJump);
}

void Movement::Jumper() {
  // Sets the whole velocity, so sideways speed is lost and the jump starts straight up.
  if (rb)
    rb->SetVelocity({0, jumpForce});
  patrolCounter = 2;
}

void Movement::Aired() {
  if (animator)
    animator->SetTrigger(kAired);
}

GB_REFLECT(Movement) {
  gb::Reflect<Movement>("Movement")
      .Field("moveSpeed", &Movement::moveSpeed)
      .Field("jumpForce", &Movement::jumpForce)
      .Field("canJump", &Movement::canJump)
      .Field("moveRight", &Movement::moveRight)
      .Field("enemyDetectFront", &Movement::enemyDetectFront)
      .Field("isGrounded", &Movement::isGrounded)
      .Field("groundCheck", &Movement::groundCheck)
      .Field("edgeSeeker", &Movement::edgeSeeker)
      .Field("checkRadius", &Movement::checkRadius)
      .Field("whatIsGround", &Movement::whatIsGround)
      .Field("whatIsWall", &Movement::whatIsWall)
      .Field("patrolCounter", &Movement::patrolCounter)
      .Field("groundGrip", &Movement::groundGrip)
      .Field("keepApart", &Movement::keepApart)
      .Field("separationSpeed", &Movement::separationSpeed)
      .Message("Walker", &Movement::Walker)
      .Message("Flip", &Movement::Flip)
      .Message("Jumper", &Movement::Jumper)
      .Message("JumpingAnim", &Movement::JumpingAnim)
      .Message("Aired", &Movement::Aired);
}
