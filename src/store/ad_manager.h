#pragma once
// The store-only advert component: pays the StoreHeroes on its own object for a watched advert.
#include <string>

#include "engine/object.h"
#include "platform/adverts.h"

class StoreHeroes;

class AdManager : public gb::Component, public gb::AdvertListener {
 public:
  void Awake() override;
  void Start() override;

  void ShowRewardedVideo(int calledCase);

  void OnAdsReady(const std::string& placementId) override;
  void OnAdsDidError(const std::string& message) override;
  void OnAdsDidStart(const std::string& placementId) override;
  void OnAdsDidFinish(const std::string& placementId, gb::ShowResult result) override;

 private:
  GB_REFLECT_FRIEND(AdManager);
  std::string gameId;
  bool testMode = true;
  int adCase = 0;
  gb::Handle<StoreHeroes> storeHeroes;
};
