/*
 * Gives a dead enemy removeDeadAfter seconds to be removed by other means and then destroys its
 * whole object; the death cry is passed to the match's audio.
 */
#include "waves/enemy_tag.h"

#include "combat/life_attributes.h"
#include "engine/log.h"
#include "engine/world.h"
#include "match/match_info.h"

void EnemyTag::Awake() {
  life = GetComponent<Life_Attributes>();
}

void EnemyTag::Update() {
  // An object already marked for destruction is left alone, so it is neither warned about nor
  // destroyed twice.
  if (!life || life->isAlive || gameObject().destroyPending())
    return;
  m_deadFor += time().deltaTime;
  if (m_deadFor < removeDeadAfter)
    return;
  gb::Log::Warning("Enemy '" + gameObject().path() + "' was still on the field " +
                   std::to_string(removeDeadAfter) + " s after its death: removed");
  Destroy(&gameObject());
}

void EnemyTag::dieCryHasSound() {
  if (MatchInfo* match = FindObjectOfType<MatchInfo>())
    match->AudioClipPlayer(dieCryClip);
}

GB_REFLECT(EnemyTag) {
  gb::Reflect<EnemyTag>("EnemyTag")
      .Field("dieCryClip", &EnemyTag::dieCryClip)
      .Field("removeDeadAfter", &EnemyTag::removeDeadAfter)
      .Message("dieCryHasSound", &EnemyTag::dieCryHasSound);
}
