/*
 * Drives an enemy from finding a target to its death. Update picks and drops the target, copies
 * the life state and reacts to wounds; FixedUpdate acts on what Update left behind, wandering
 * without a target and calling Engage with one. `targetedEnemy` and `isAlive` are the link between
 * the two. Awake must run before Start, which reads the difficulty through `levelConsole`. Derived
 * enemies shape the behaviour through their distances, their vertical band and overrides such as
 * ForwardRay and DetectTarget.
 */
#include "combat/enemy_attacker.h"

#include <cmath>
#include <string>

#include "combat/life_attributes.h"
#include "combat/movement.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/world.h"
#include "match/chip_pop_up.h"
#include "match/match_info.h"

namespace {

// The enemy controllers' parameters this code sets.
const gb::AnimName kHurt{"EnemyAttacker", "hurt", gb::AnimName::Trigger};
const gb::AnimName kDead{"EnemyAttacker", "Dead", gb::AnimName::Trigger};
const gb::AnimName kIsWalking{"EnemyAttacker", "isWalking", gb::AnimName::Bool};
const gb::AnimName kAttack{"EnemyAttacker", "Attack", gb::AnimName::Trigger};
const gb::AnimName kCanGoBackToIdle{"EnemyAttacker", "canGoBackToIdle", gb::AnimName::Trigger};

}  // namespace

void EnemyAttacker::Awake() {
  MatchInfo* match = FindObjectOfType<MatchInfo>();
  if (!match) {
    gb::Log::Warning(gameObject().name() + " found no MatchInfo: difficulty 0, no chips paid");
    return;
  }
  levelConsole = &match->gameObject();
  gb::Log::Info("dificulty level is " + std::to_string(match->difficultyLvl));
}

void EnemyAttacker::Start() {
  movement = GetComponent<Movement>();
  life = GetComponent<Life_Attributes>();
  animator = GetComponent<gb::Animator>();
  const MatchInfo* match = levelConsole ? levelConsole->GetComponent<MatchInfo>() : nullptr;
  const int d = match ? match->difficultyLvl : 0;
  if (life) {
    // Both values grow by the same amount, so an enemy at full health stays at full health.
    // Difficulty 2 adds 80 hit points here and 10 attack power below.
    life->maxHP += 40 * d;
    life->hP += 40 * d;
  } else {
    gb::Log::Error(gameObject().name() + " has no Life_Attributes: it cannot be hurt");
  }
  if (!movement)
    gb::Log::Error(gameObject().name() + " has no Movement: it cannot walk or turn");
  attackPower += 5 * d;
}

void EnemyAttacker::Update() {
  // While the look-away time runs, no search is made, so a target given up behind a wall is not
  // picked up again at once.
  if (lookAwayTime > 0)
    lookAwayTime -= time().deltaTime;
  else if (!targetedEnemy)
    DetectTarget();
  // Without a Life_Attributes the last value stays, since nothing else can tell whether the enemy
  // lives.
  isAlive = life ? life->isAlive : isAlive;
  if (isAlive && !MatchInfo::eventIsOn && targetedEnemy)
    KeepTarget();
  // Wounds and death are handled even while a match event holds the fight; only the target check
  // above waits for it to end.
  HurtCheck();
  if (!isAlive && !deadAnimationPlayed)
    Die();
}

// Drops a target that has left the vertical band or has no hit points left. With a band of 3 and
// the enemy at height 0, a target at 3 is kept and one at 3.5 is dropped. A target without
// Life_Attributes is judged by its height alone.
void EnemyAttacker::KeepTarget() {
  const float y = transform().position().y;
  const float t = targetedEnemy->transform().position().y;
  if (y < t - VerticalBand() || y > t + VerticalBand()) {
    targetedEnemy = nullptr;
    // The handle is empty now, so the life test below must not be reached.
    return;
  }
  const auto* targetLife = targetedEnemy->GetComponent<Life_Attributes>();
  if (targetLife && targetLife->hP <= 0)
    targetedEnemy = nullptr;
}

// Finds wounds by comparing the hit points with those of the last look, so several hits between
// two looks cause one flinch. A killing blow causes none, because Die takes over. INT_MIN marks
// that no look has been taken yet.
void EnemyAttacker::HurtCheck() {
  if (!life)
    return;
  // The first look comes after every start-up bonus, so a new enemy does not flinch.
  if (seenHP != INT_MIN && life->hP < seenHP && life->hP > 0) {
    if (animator)
      animator->SetTrigger(kHurt);
    PlaySound(hurtSound);
  }
  seenHP = life->hP;
}

void EnemyAttacker::Die() {
  if (animator)
    animator->SetTrigger(kDead);
  if (MatchInfo* match = levelConsole ? levelConsole->GetComponent<MatchInfo>() : nullptr) {
    // The pop-up shows the change in the match's count, not `chipsToGive`: a count going from 50
    // to 60 shows 10, and no change shows nothing.
    const int before = match->chips;
    match->ChipGet(chipsToGive);
    ShowChipsPaid(match->chips - before);
  }
  // The body must stop colliding once dead, but without colliders it would fall through the floor.
  // Making it kinematic takes it out of gravity, and clearing the velocity stops it from drifting
  // on.
  for (gb::Collider2D* c : gameObject().GetComponents<gb::Collider2D>())
    c->SetEnabled(false);
  if (auto* body = GetComponent<gb::Rigidbody2D>()) {
    body->isKinematic = true;
    body->SetVelocity({0, 0});
  }
  // Update tests this flag, so the chips are paid and the death trigger is set only once.
  deadAnimationPlayed = true;
}

void EnemyAttacker::ShowChipsPaid(int paid) {
  if (!chipPopUp || paid <= 0)
    return;
  if (gb::GameObject* pop = Instantiate(chipPopUp, transform().position()))
    if (auto* show = pop->GetComponent<ChipPopUp>())
      show->Show(paid);
}

// The front ray comes first, and the back ray is cast only when the front one finds nothing. Both
// reach 20 units, so an enemy also notices an intruder behind it.
void EnemyAttacker::DetectTarget() {
  if (gb::GameObject* front = Look(enemyDetector2, Facing(), 20, intruders)) {
    TakeTarget(front);
  } else if (gb::GameObject* back = Look(enemyDetector1, {-Facing().x, 0}, 20, intruders)) {
    gb::Log::Info("Second Ray found something");
    TakeTarget(back);
  }
}

void EnemyAttacker::FixedUpdate() {
  if (!isAlive || MatchInfo::eventIsOn) {
    // An event freezes the enemy in place, so the walking animation has to be switched off or it
    // would step on the spot.
    if (MatchInfo::eventIsOn && animator)
      animator->SetBool(kIsWalking, false);
    return;
  }
  if (!targetedEnemy)
    WanderAround();
  else
    Engage(*targetedEnemy);
}

// Keeps the target between `minDistance` and `maxDistance`, doing one thing a tick: a turn uses up
// the tick, and walking or attacking follows on a later one. With a band of 4 to 15, a target 20
// away is approached, one 10 away is attacked, and one 2 away makes the enemy turn its back and
// walk off. At the same x there is no side to choose, so nothing happens.
void EnemyAttacker::Engage(const gb::GameObject& target) {
  const float x = transform().position().x;
  const float t = target.transform().position().x;
  if (x == t || !movement)
    return;
  const bool onTheRight = x < t;
  const bool facing = movement->moveRight == onTheRight;
  // Asked only when the enemy looks away from its target, since only then would it have to turn
  // toward the wall.
  if (!facing && GiveUpWalledOff(onTheRight))
    return;
  const float distance = onTheRight ? t - x : x - t;
  if (distance > maxDistance) {  // far: close in
    if (!facing)
      movement->Flip();
    else if (canWalk)
      Walk();
  } else if (distance >= minDistance) {  // in the band: face and attack
    if (!facing) {
      movement->Flip();
    } else {
      if (animator)
        animator->SetBool(kIsWalking, false);
      Attacker();
    }
  } else if (facing) {  // too close: turn the back and walk off
    movement->Flip();
  } else if (canWalk) {
    Walk();
  }
}

// Returns true when a wall stands on the target's side, telling Engage to do nothing more this
// tick. The waiting time adds up over such ticks and starts again from zero once the way is found
// clear.
bool EnemyAttacker::GiveUpWalledOff(bool targetOnTheRight) {
  if (!WallToward(targetOnTheRight)) {
    walledOffTime = 0;
    return false;
  }
  // Turning would only be undone by the wall test: stand, and after a while look away.
  if ((walledOffTime += time().deltaTime) >= kPatience)
    LookAway();
  if (animator)
    animator->SetBool(kIsWalking, false);
  return true;
}

// The caller must have checked `movement`. With no front detector, no wall is reported.
bool EnemyAttacker::WallToward(bool right) {
  if (!movement->enemyDetectFront)
    return false;
  // From the body, out as far as the front ray reaches on the side it looks to.
  const gb::Vec2 front = movement->enemyDetectFront->transform().position().xy();
  const float x = transform().position().x;
  // The detector's distance from the body is used for either side, so the side behind can be
  // tested without turning. A detector 0.5 ahead gives a reach of 1.5.
  const float reach = std::abs(front.x - x) + 1;
  return static_cast<bool>(gb::Physics2D::Raycast(world(), {x, front.y}, {right ? 1.0f : -1.0f, 0},
                                                  reach, movement->whatIsWall));
}

// Clearing the target sends FixedUpdate back to wandering, and the timer keeps Update from
// searching until it has run out.
void EnemyAttacker::LookAway() {
  targetedEnemy = nullptr;
  walledOffTime = 0;
  lookAwayTime = kLookAway;
}

// Needs a valid `movement`, which Engage has checked. ForwardRay comes after the step and lets a
// derived enemy react to what lies ahead.
void EnemyAttacker::Walk() {
  movement->Walker();
  if (animator)
    animator->SetBool(kIsWalking, true);
  ForwardRay();
}

// The pause between attacks runs down only while this is called, that is, in the band and facing
// the target. With a pause of 1 second and ticks of 0.02, about 50 calls pass between attacks. The
// trigger only starts the animation; the blow or shot comes from an animation event.
void EnemyAttacker::Attacker() {
  if (timeBtwAttack <= 0) {
    if (animator)
      animator->SetTrigger(kAttack);
    timeBtwAttack = startTimeBtwAttack;
  } else {
    timeBtwAttack -= time().deltaTime;
  }
}

// The dice choose what to do: up to 1.6 walks, up to 2.1 stands, above that turns round. Over an
// even spread from 0 to 2.5 that is 64, 20 and 16 percent.
void EnemyAttacker::WanderAround() {
  if (wanderDice <= 1.6f) {
    if (canWalk && movement) {
      movement->Walker();
      if (animator)
        animator->SetBool(kIsWalking, true);
    }
  } else if (wanderDice <= 2.1f) {
    if (animator)
      animator->SetBool(kIsWalking, false);
  } else {
    if (movement)
      movement->Flip();
    // Puts the dice in the walking range after the turn; left above 2.1 they would flip the enemy
    // again every tick until the next throw.
    wanderDice = 1.5f;
  }
  // The throw comes after the choice above, so a new value takes effect on the next tick.
  if (timeBtwDice <= 0) {
    wanderDice = gb::Random::Range(0.0f, 2.5f);
    timeBtwDice = startTimeBtwDice;
  } else {
    timeBtwDice -= time().deltaTime;
  }
}

// Returns what the ray meets, or nullptr without a detector or a hit. It climbs from the object
// hit to the nearest one with Life_Attributes; if there is none, the hit object itself is
// returned, so a target may have no life to check.
gb::GameObject* EnemyAttacker::Look(const gb::Handle<gb::GameObject>& from, gb::Vec2 direction,
                                    float length, gb::LayerMask mask) const {
  if (!from)
    return nullptr;
  const gb::RaycastHit2D hit =
      gb::Physics2D::Raycast(world(), from->transform().position().xy(), direction, length, mask);
  if (!hit)
    return nullptr;
  // A fighter's trigger child (the hero's touch box) stands for the fighter that owns it.
  for (gb::GameObject* o = hit.gameObject; o; o = o->parent())
    if (o->GetComponent<Life_Attributes>())
      return o;
  return hit.gameObject;
}

// An enemy without a Movement counts as facing right, which keeps Facing usable for the rays.
bool EnemyAttacker::MovingRight() const {
  return !movement || movement->moveRight;
}

gb::Vec2 EnemyAttacker::Facing() const {
  return {MovingRight() ? 1.0f : -1.0f, 0};
}

void EnemyAttacker::TakeTarget(gb::GameObject* target) {
  targetedEnemy = target;
}

// Sounds go through the match's player, so without a match the enemy is silent.
void EnemyAttacker::PlaySound(const gb::AudioClip* clip) const {
  if (!clip)
    return;
  if (auto* match = FindObjectOfType<MatchInfo>())
    match->AudioClipPlayer(clip);
}

// Stops the steps only: Engage can still turn the enemy and attack while `canWalk` is false.
void EnemyAttacker::AnimCannotWalk() {
  canWalk = false;
}

void EnemyAttacker::AnimCanWalk() {
  canWalk = true;
}

void EnemyAttacker::BackToIdle() {
  if (animator)
    animator->SetTrigger(kCanGoBackToIdle);
}

// Die leaves the object in the world so its death animation can play; this message removes it.
void EnemyAttacker::DeadBye() {
  Destroy(&gameObject());
}

GB_REFLECT(EnemyAttacker) {
  // Abstract: the members of the family find these fields and messages through their base.
  gb::Reflect<EnemyAttacker>("EnemyAttacker")
      .Field("targetedEnemy", &EnemyAttacker::targetedEnemy)
      .Field("enemyDetector1", &EnemyAttacker::enemyDetector1)
      .Field("enemyDetector2", &EnemyAttacker::enemyDetector2)
      .Field("intruders", &EnemyAttacker::intruders)
      .Field("movement", &EnemyAttacker::movement)
      .Field("maxDistance", &EnemyAttacker::maxDistance)
      .Field("minDistance", &EnemyAttacker::minDistance)
      .Field("life", &EnemyAttacker::life)
      .Field("isAlive", &EnemyAttacker::isAlive)
      .Field("deadAnimationPlayed", &EnemyAttacker::deadAnimationPlayed)
      .Field("wanderDice", &EnemyAttacker::wanderDice)
      .Field("timeBtwDice", &EnemyAttacker::timeBtwDice)
      .Field("startTimeBtwDice", &EnemyAttacker::startTimeBtwDice)
      .Field("timeBtwAttack", &EnemyAttacker::timeBtwAttack)
      .Field("startTimeBtwAttack", &EnemyAttacker::startTimeBtwAttack)
      .Field("attackPower", &EnemyAttacker::attackPower)
      .Field("animator", &EnemyAttacker::animator)
      .Field("canWalk", &EnemyAttacker::canWalk)
      .Field("levelConsole", &EnemyAttacker::levelConsole)
      .Field("chipsToGive", &EnemyAttacker::chipsToGive)
      .Field("chipPopUp", &EnemyAttacker::chipPopUp)
      .Field("attackSound", &EnemyAttacker::attackSound)
      .Field("hurtSound", &EnemyAttacker::hurtSound)
      .Message("AnimCannotWalk", &EnemyAttacker::AnimCannotWalk)
      .Message("AnimCanWalk", &EnemyAttacker::AnimCanWalk)
      .Message("BackToIdle", &EnemyAttacker::BackToIdle)
      .Message("DeadBye", &EnemyAttacker::DeadBye);
}
