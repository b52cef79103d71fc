#include "gadgets/gadget_id.h"

#include "combat/life_attributes.h"
#include "engine/world.h"
#include "match/match_info.h"

void GadgetID::Start() {
  life = GetComponent<Life_Attributes>();
}

void GadgetID::Update() {
  // The overload counts fighting time only: a gadget must not wear down while a board is up
  // and nothing can be done about it, just as the turret holds its fire then.
  if (MatchInfo::eventIsOn)
    return;
  if (timeBtwOverload <= 0) {
    if (life)
      life->NormalDamage(kOverloadPower, &gameObject());
    timeBtwOverload = sTartTimeBtwOverload;
  } else {
    timeBtwOverload -= time().deltaTime;
  }
}

void GadgetID::DeathHasSound() {
  if (auto* match = FindObjectOfType<MatchInfo>())
    match->AudioClipPlayer(dieCry);
}

GB_REFLECT(GadgetID) {
  gb::Reflect<GadgetID>("GadgetID")
      .Field("dieCry", &GadgetID::dieCry)
      .Field("timeBtwOverload", &GadgetID::timeBtwOverload)
      .Field("sTartTimeBtwOverload", &GadgetID::sTartTimeBtwOverload)
      .Field("life", &GadgetID::life)
      .Message("DeathHasSound", &GadgetID::DeathHasSound);
}
