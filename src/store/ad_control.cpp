/*
 * Routes the outcome of a rewarded advert back to the object that asked for it. ShowRewardedVideo
 * notes the case and a handle to the asker, then asks the service to show the advert;
 * OnAdsDidFinish later uses and clears that case to choose the payout. Awake must settle which
 * copy survives before Start registers it as a listener.
 */
#include "store/ad_control.h"

#include <utility>

#include "engine/log.h"
#include "engine/world.h"
#include "match/inter_match_events.h"
#include "store/store_heroes.h"

namespace {
constexpr const char* kErrorLine = "The ad did not finish due to an error";
}

void AdControl::Awake() {
  // A scene that brings its own copy keeps the one already alive. Copies already leaving do
  // not count, so two copies waking in one scene keep exactly one.
  for (AdControl* other : FindObjectsOfType<AdControl>()) {
    // Example: copies A and B wake in one scene. A finds B and marks itself for destruction; B
    // then finds only A, which is already leaving, and stays.
    if (other != this && !other->gameObject().destroyPending()) {
      Destroy(&gameObject());
      return;
    }
  }
  if (gameObject().parent()) {
    gb::Log::Warning("AdControl on '" + gameObject().path() +
                     "' is not a root object and cannot survive scene loads");
    return;
  }
  world().KeepOnLoad(gameObject());
}

void AdControl::Start() {
  if (gameObject().destroyPending())
    return;  // a second copy: it must not listen too
  gb::AdvertService* service = Service();
  if (!service) {
    gb::Log::Warning("AdControl: no advertising service; adverts stay off");
    return;
  }
  if (gameId.empty())
    gameId = service->settings().gameId;
  // Registers before Initialize, so a report made during start-up already has a listener.
  service->AddListener(*this, *this);
  service->Initialize(gameId, testMode);
}

gb::AdvertService* AdControl::Service() const {
  return world().service<gb::AdvertService>();
}

void AdControl::ShowRewardedVideo(int calledCase) {
  adCase = calledCase;
  if (calledCase == 1 || calledCase == 2)
    interMatchEvents = FindObjectOfType<InterMatchEvents>();
  else if (calledCase == 3)
    storeHeroes = FindObjectOfType<StoreHeroes>();
  gb::AdvertService* service = Service();
  if (!service) {
    // Without a service no result would ever come and the asking sequence would wait forever.
    OnAdsDidError("No advertising service");
    // Goes through the normal result path: case 1 or 2 starts its failure routine, case 3 only
    // logs, and adCase is back at 0.
    OnAdsDidFinish(std::string(gb::kRewardedPlacement), gb::ShowResult::Failed);
    return;
  }
  service->Show(std::string(gb::kRewardedPlacement));
}

void AdControl::OnAdsReady(const std::string& placementId) {
  if (placementId == gb::kRewardedPlacement)
    adEnable = true;
}

void AdControl::OnAdsDidError(const std::string& message) {
  gb::Log::Info(message);
}

void AdControl::OnAdsDidStart(const std::string&) {}

void AdControl::OnAdsDidFinish(const std::string& placementId, gb::ShowResult result) {
  if (placementId == "video") {
    gb::Log::Info("A video played but it was not rewarded");
    return;
  }
  if (placementId != gb::kRewardedPlacement)
    return;
  // One result per asked advert: a result with no advert asked for (a stale case after an
  // earlier result) pays nothing.
  if (adCase == 0) {
    gb::Log::Info("AdControl: an advert result came with no advert asked for; ignored");
    return;
  }
  // Cleared before the payout runs, so a payout that asks for another advert does not have its new
  // case wiped.
  const int askedCase = std::exchange(adCase, 0);
  InterMatchEvents* events = interMatchEvents.get();
  // Starts the chosen routine on this component, not on the match object, and only if the match
  // still exists.
  auto run = [&](gb::Routine (InterMatchEvents::*routine)()) {
    if (events)
      StartRoutine((events->*routine)());
    else
      gb::Log::Warning("AdControl: the match that asked for the advert is gone");
  };
  switch (result) {
    case gb::ShowResult::Failed:
      if (askedCase == 2)
        run(&InterMatchEvents::DoubleGoldAdFailed);
      else if (askedCase == 1)
        run(&InterMatchEvents::ADPowerUpFailed);
      gb::Log::Warning(kErrorLine);
      break;
    // Ends like Failed but without the warning; case 3 gets no call in either.
    case gb::ShowResult::Skipped:
      if (askedCase == 2)
        run(&InterMatchEvents::DoubleGoldAdFailed);
      else if (askedCase == 1)
        run(&InterMatchEvents::ADPowerUpFailed);
      break;
    case gb::ShowResult::Finished:
      if (askedCase == 3) {
        if (StoreHeroes* store = storeHeroes.get())
          store->RewardUser();
        else
          gb::Log::Warning("AdControl: the store that asked for the advert is gone");
      } else if (askedCase == 2) {
        run(&InterMatchEvents::DoubleGoldAdSuccess);
      } else if (askedCase == 1) {
        run(&InterMatchEvents::PowerUpAdPlayedSuccess);
      }
      gb::Log::Info("this is the result returned by the listener");
      break;
  }
}

// gameId is not registered here; Start fills it from the service's settings.
GB_REFLECT(AdControl) {
  gb::Reflect<AdControl>("AdControl")
      .Field("testMode", &AdControl::testMode)
      .Field("adCase", &AdControl::adCase)
      .Field("adEnable", &AdControl::adEnable)
      .Message("ShowRewardedVideo", &AdControl::ShowRewardedVideo);
}
