#pragma once
// The one advert component: survives scene loads, listens to the advertising service and pays
// whoever asked for the advert (the gate offer, the double-gold offer or the store) by how the
// advert ended.
#include <string>

#include "engine/object.h"
#include "platform/adverts.h"

class InterMatchEvents;
class StoreHeroes;

class AdControl : public gb::Component, public gb::AdvertListener {
 public:
  /// The rewarded placement has been reported ready; it never goes back to false.
  bool adEnable = false;

  void Awake() override;
  void Start() override;

  /// 1 power-up offer, 2 double gold, 3 store advert.
  void ShowRewardedVideo(int calledCase);

  void OnAdsReady(const std::string& placementId) override;
  void OnAdsDidError(const std::string& message) override;
  void OnAdsDidStart(const std::string& placementId) override;
  void OnAdsDidFinish(const std::string& placementId, gb::ShowResult result) override;

 private:
  GB_REFLECT_FRIEND(AdControl);
  gb::AdvertService* Service() const;

  // Filled from the advertising settings at start; never a literal here.
  std::string gameId;
  bool testMode = false;
  int adCase = 0;
  gb::Handle<InterMatchEvents> interMatchEvents;
  gb::Handle<StoreHeroes> storeHeroes;
};
