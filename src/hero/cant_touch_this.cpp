/*
 * Contact with a collider on either enemy layer hurts the hero and starts a shove, through Touch,
 * which both trigger callbacks call. Two timers run separately: Update counts down the pause
 * between hits, and FixedUpdate counts down the shove while writing its fading speed to the hero's
 * body. Because staying in contact also calls Touch, a hero who does not get away is hurt again
 * once the pause ends.
 */
#include "hero/cant_touch_this.h"

#include "combat/life_attributes.h"
#include "engine/log.h"
#include "engine/world.h"
#include "match/match_info.h"

void CantTouchThis::Awake() {
  const MatchInfo* match = FindObjectOfType<MatchInfo>();
  if (!match)
    gb::Log::Warning("CantTouchThis found no MatchInfo; contact damage uses difficulty 0");
  // Replaces any damage value loaded through reflection: difficulty 2 gives 15.
  damage = (match ? match->difficultyLvl : 0) + 13;
  if (player) {
    rigidbody = player->GetComponent<gb::Rigidbody2D>();
    life = player->GetComponent<Life_Attributes>();
  }
}

void CantTouchThis::Update() {
  if (timeBtwExpel > 0)
    timeBtwExpel -= time().deltaTime;
}

void CantTouchThis::FixedUpdate() {
  if (knockBackLeft <= 0 || !rigidbody)
    return;
  knockBackLeft -= time().deltaTime;
  // Full speed for the first third, then a linear fade to a stop.
  const float fade = knockBackTime * (2.0f / 3.0f);
  // With knockBackTime 0.3 the fade begins at 0.2 s left, so 0.1 s left gives half speed. The tick
  // that uses up the time still writes 0, which stops the hero; later ticks return early and leave
  // the velocity alone.
  const float share = knockBackLeft <= 0 ? 0 : knockBackLeft >= fade ? 1 : knockBackLeft / fade;
  // Only the shove fades; the vertical speed (a jump, a fall) is the hero's own.
  rigidbody->SetVelocity({knockBackSpeed * share, rigidbody->velocity().y});
}

void CantTouchThis::OnTriggerEnter2D(gb::Collider2D& other) {
  Touch(other);
}
void CantTouchThis::OnTriggerStay2D(gb::Collider2D& other) {
  Touch(other);
}

void CantTouchThis::Touch(gb::Collider2D& other) {
  if (!life || !life->isAlive || timeBtwExpel > 0 || !player)
    return;
  gb::GameObject& enemy = other.gameObject();
  if (enemy.layer() != enemyLayerId01 && enemy.layer() != enemyLayerId02)
    return;
  // Away from the enemy; the vertical speed goes too.
  const bool enemyOnTheLeft = enemy.transform().position().x < player->transform().position().x;
  // An enemy at exactly the same x counts as being on the right, so the hero is pushed left.
  knockBackSpeed = enemyOnTheLeft ? force : -force;
  knockBackLeft = knockBackTime;
  if (rigidbody)
    rigidbody->SetVelocity({knockBackSpeed, 0});
  life->NormalDamage(damage, &enemy);
  // One pause covers all enemies: of two touched at the same moment, only the first does damage.
  timeBtwExpel = startTimeBtwExpel;
}

GB_REFLECT(CantTouchThis) {
  gb::Reflect<CantTouchThis>("CantTouchThis")
      .Field("player", &CantTouchThis::player)
      .Field("damage", &CantTouchThis::damage)
      .Field("force", &CantTouchThis::force)
      .Field<gb::AsLayer>("enemyLayerId01", &CantTouchThis::enemyLayerId01)
      .Field<gb::AsLayer>("enemyLayerId02", &CantTouchThis::enemyLayerId02)
      .Field("timeBtwExpel", &CantTouchThis::timeBtwExpel)
      .Field("startTimeBtwExpel", &CantTouchThis::startTimeBtwExpel)
      .Field("knockBackTime", &CantTouchThis::knockBackTime)
      .Field("knockBackLeft", &CantTouchThis::knockBackLeft);
}
