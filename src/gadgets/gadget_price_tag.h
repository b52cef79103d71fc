#pragma once
// The price plate of the match screen's gadget display: it looks plain while the chips cover the
// selected gadget's price and dimmed red while they do not, and shakes red when a capsule is
// refused for want of chips, so a refused deploy is seen where the price is.
#include "engine/anim.h"
#include "engine/object.h"

class MatchInfo;

class GadgetPriceTag : public gb::Component {
 public:
  void Awake() override;
  void Update() override;

  /// A capsule was refused for want of chips.
  void Refused();

 private:
  GB_REFLECT_FRIEND(GadgetPriceTag);
  gb::Handle<MatchInfo> matchInfo;
  gb::Handle<gb::Animator> animator;
};
