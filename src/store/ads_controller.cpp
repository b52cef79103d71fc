/*
 * Ties one button to the rewarded advert placement: Start initializes the service and adds the
 * click handler, and Update copies the placement's readiness to the button on each call. This
 * class does not listen for results, so it pays nothing for a watched advert.
 */
#include "store/ads_controller.h"

#include <string>

#include "engine/log.h"
#include "engine/world.h"
#include "platform/adverts.h"

void AdsController::Start() {
  gb::AdvertService* service = world().service<gb::AdvertService>();
  if (!service) {
    gb::Log::Warning("AdsController: no advertising service; the button stays off");
    return;
  }
  service->Initialize(service->settings().secondGameId);
  gb::UiButton* b = button.get();
  if (!b) {
    gb::Log::Warning("AdsController on '" + gameObject().path() + "' has no button");
    return;
  }
  // Captures the world rather than this component, so a click does not depend on the component
  // still existing.
  gb::World* w = &world();
  // The handler looks the service up when clicked: the button may outlive this scene's wiring.
  b->AddClickHandler([w] {
    if (gb::AdvertService* s = w->service<gb::AdvertService>())
      s->Show(std::string(gb::kRewardedPlacement));
  });
}

void AdsController::Update() {
  gb::AdvertService* service = world().service<gb::AdvertService>();
  gb::UiButton* b = button.get();
  if (!service || !b)
    return;
  const std::string placement(gb::kRewardedPlacement);
  gb::Log::Info(std::string(gb::PlacementStateName(service->GetPlacementState(placement))));
  b->interactable = service->IsReady(placement);
}

GB_REFLECT(AdsController) {
  gb::Reflect<AdsController>("AdsController").Field("button", &AdsController::button);
}
