#include "hero/cant_touch_this.h"

#include "combat/life_attributes.h"
#include "engine/log.h"
#include "engine/world.h"
#include "match/match_info.h"

void CantTouchThis::Awake() {
  const MatchInfo* match = FindObjectOfType<MatchInfo>();
  if (!match)
    gb::Log::Warning("CantTouchThis found no MatchInfo; contact damage uses difficulty 0");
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
  if (rigidbody)
    rigidbody->SetVelocity({enemyOnTheLeft ? force : -force, 0});
  life->NormalDamage(damage, &enemy);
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
      .Field("startTimeBtwExpel", &CantTouchThis::startTimeBtwExpel);
}
