/*
 * Sets the plate's "affordable" flag from the match's chips on each tick that finds both a match
 * and an animator, and plays the "refused" trigger when GadgetSpawner::Decide reports a shortage.
 */
#include "gadgets/gadget_price_tag.h"

#include <optional>

#include "engine/world.h"
#include "match/match_info.h"

void GadgetPriceTag::Awake() {
  animator = GetComponent<gb::Animator>();
}

void GadgetPriceTag::Update() {
  // Found late: the match screen can be made before the match object.
  if (!matchInfo)
    matchInfo = FindObjectOfType<MatchInfo>();
  if (!matchInfo || !animator)
    return;
  const std::optional<int> price = matchInfo->PriceOf(MatchInfo::currentGadgetId);
  // No price gives false; chips equal to the price give true.
  animator->SetBool("affordable", price && matchInfo->chips >= *price);
}

void GadgetPriceTag::Refused() {
  if (animator)
    animator->SetTrigger("refused");
}

GB_REFLECT(GadgetPriceTag) {
  gb::Reflect<GadgetPriceTag>("GadgetPriceTag")
      .Field("matchInfo", &GadgetPriceTag::matchInfo)
      .Message("Refused", &GadgetPriceTag::Refused);
}
