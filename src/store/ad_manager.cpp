/*
 * Rewards the StoreHeroes on the same object when a rewarded advert finishes. Awake finds that
 * store, Start registers with the advertising service, and the callbacks then enable the store's
 * advert and pay it. ShowRewardedVideo sets adCase, and only case 1 leads to a reward.
 */
#include "store/ad_manager.h"

#include "engine/log.h"
#include "engine/world.h"
#include "store/store_heroes.h"

void AdManager::Awake() {
  // Taken before Start registers the listener, so the callbacks have the handle to work with.
  storeHeroes = GetComponent<StoreHeroes>();
}

void AdManager::Start() {
  gb::AdvertService* service = world().service<gb::AdvertService>();
  if (!service) {
    gb::Log::Warning("AdManager: no advertising service; adverts stay off");
    return;
  }
  if (gameId.empty())
    gameId = service->settings().gameId;
  service->AddListener(*this, *this);
  service->Initialize(gameId, testMode);
}

void AdManager::ShowRewardedVideo(int calledCase) {
  adCase = calledCase;
  // Without a service no result is made up; the request ends with the warning.
  if (gb::AdvertService* service = world().service<gb::AdvertService>())
    service->Show(std::string(gb::kRewardedPlacement));
  else
    gb::Log::Warning("AdManager: no advertising service");
}

void AdManager::OnAdsReady(const std::string& placementId) {
  if (placementId != gb::kRewardedPlacement)
    return;
  // A store that no longer exists is skipped without a log line.
  if (StoreHeroes* store = storeHeroes.get())
    store->adEnabled = true;
}

void AdManager::OnAdsDidError(const std::string& message) {
  gb::Log::Info(message);
}

void AdManager::OnAdsDidStart(const std::string&) {}

void AdManager::OnAdsDidFinish(const std::string& placementId, gb::ShowResult result) {
  if (placementId == "video") {
    gb::Log::Info("A video played but it was not rewarded");
    return;
  }
  if (placementId != gb::kRewardedPlacement)
    return;
  // A failure is logged whatever the case; skipped and finished results count only for case 1.
  if (result == gb::ShowResult::Failed) {
    gb::Log::Warning("The ad did not finish due to an error");
  } else if (result == gb::ShowResult::Skipped && adCase == 1) {
    gb::Log::Info("something went wrong with your Ad");
  } else if (result == gb::ShowResult::Finished && adCase == 1) {
    if (StoreHeroes* store = storeHeroes.get())
      store->RewardUser();
    else
      gb::Log::Warning("AdManager: no StoreHeroes on '" + gameObject().path() + "'");
  }
}

GB_REFLECT(AdManager) {
  gb::Reflect<AdManager>("AdManager")
      .Field("testMode", &AdManager::testMode)
      .Field("adCase", &AdManager::adCase)
      .Message("ShowRewardedVideo", &AdManager::ShowRewardedVideo);
}
