#pragma once
// The store window of the main menu: gold for a rewarded advert every 600 s, two medallion packs
// for moonstones, the two in-app moonstone packs at the shop's prices, and the game's two
// social-media pages. Each reward and pack is announced on the medallion board and saved 3 s
// later. It sits on the root of the store window (content/templates/store/store_window.json),
// and saves through the Data2Save beside it or, failing that, the first in the scene.
//
// The store follows the advert's readiness and the shop's prices every tick, so a first start,
// whose services are still starting when the menu opens, fills them in as soon as they come.
#include <string>

#include "engine/audio.h"
#include "engine/object.h"
#include "engine/ui.h"

class AdControl;
class Data2Save;
class DataDisplayer;
class MenuBoard;
class MoonStonePurchase;

class StoreHeroes : public gb::Component {
 public:
  /// A rewarded advert can be offered (the advert component has reported it ready).
  bool adEnabled = false;
  gb::Handle<gb::UiButton> meds01;
  gb::Handle<gb::UiButton> meds02;
  /// Interactable exactly when an advert is ready and no cool-down runs.
  gb::Handle<gb::UiButton> watchAd;
  gb::Handle<gb::UiButton> moonstone01;
  gb::Handle<gb::UiButton> moonstone02;
  /// The remaining advert cool-down, shown while it runs.
  gb::Handle<gb::UiText> adCounterText;
  /// The advert object's template, made when no advert component exists yet.
  const gb::Template* adControlObject = nullptr;
  /// The medallion board that announces rewards and packs; the scene's first when unset.
  gb::Handle<MenuBoard> menuBoard;
  const gb::AudioClip* paySound = nullptr;
  gb::Handle<gb::UiText> moonStone100Price;
  gb::Handle<gb::UiText> moonStone500Price;

  // What makes the store readable before a press (each optional): the gold an advert pays
  // now, and what a pack still needs.
  gb::Handle<gb::UiText> adRewardText;
  /// Says why the advert button waits while no advert is ready.
  gb::Handle<gb::UiText> adStatusText;
  gb::Handle<gb::UiText> meds01Hint;
  gb::Handle<gb::UiText> meds02Hint;
  /// Shown under the moonstone packs while the shop is starting or closed.
  gb::Handle<gb::UiText> shopStatusText;

  void Awake() override;
  void Start() override;
  void Update() override;

  void adEnableDelayed();
  void SetPrices();
  void AdButton();
  /// A store advert was watched to the end: 10 gold per hero level.
  void RewardUser();
  void medallion01Button();
  void Medallion02Button();
  void purchase100MSButton();
  void purchase500MSButton();
  void TwitterButton();
  void PatreonButton();
  /// Saves the progress values 3 s of game time later.
  gb::Routine DataSaver();

  /// The cool-down as the store shows it: whole seconds first, then minutes ":" seconds with no
  /// leading zero (600 → "10:0", 65.2 → "1:5", 59.6 → "1:0").
  static std::string CoolDownText(float seconds);

  /// Moonstone prices of the medallion packs.
  static constexpr int kSmallPackPrice = 10;
  static constexpr int kLargePackPrice = 25;

 private:
  GB_REFLECT_FRIEND(StoreHeroes);
  void ShowAffordance();
  void PlayPaySound();
  void OpenLink(const std::string& url, const char* what);

  gb::Handle<AdControl> adControl;
  gb::Handle<Data2Save> data2Save;
  gb::Handle<DataDisplayer> dataDisplayer;
  gb::Handle<MoonStonePurchase> moonStonePurchase;
  bool pricesSet = false;
};
