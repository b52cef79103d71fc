#pragma once
// A stand-alone advert button: interactable exactly while the rewarded placement is ready.
#include "engine/object.h"
#include "engine/ui.h"

class AdsController : public gb::Component {
 public:
  gb::Handle<gb::UiButton> button;

  void Start() override;
  void Update() override;
};
