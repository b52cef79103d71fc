#include "gadgets/gadget_price_tag.h"

#include <optional>

#include "engine/world.h"
#include "match/match_info.h"

namespace {

// The animator parameters this code sets, checked against the controllers at load.
const gb::AnimName kAffordable{"GadgetPriceTag", "affordable", gb::AnimName::Bool};
const gb::AnimName kRefused{"GadgetPriceTag", "refused", gb::AnimName::Trigger};

}  // namespace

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
  animator->SetBool(kAffordable, price && matchInfo->chips >= *price);
}

void GadgetPriceTag::Refused() {
  if (animator)
    animator->SetTrigger(kRefused);
}

GB_REFLECT(GadgetPriceTag) {
  gb::Reflect<GadgetPriceTag>("GadgetPriceTag")
      .Field("matchInfo", &GadgetPriceTag::matchInfo)
      .Message("Refused", &GadgetPriceTag::Refused);
}
