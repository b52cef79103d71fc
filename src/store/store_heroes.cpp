/*
 * Runs the store window: it keeps buttons, prices and hints in step with the player's state and
 * carries out the presses. Awake finds or makes the advert object and takes the purchase component
 * from it, Start finds the saving and display components, and Update refreshes the window on each
 * tick. Adverts and medallion packs change the Player values at once, then announce the gain, play
 * the pay sound and start DataSaver. The in-app packs are passed to MoonStonePurchase, which
 * credits and saves them itself. Other components are held through handles that are tested before
 * use, since any of them may be absent.
 */
#include "store/store_heroes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/text.h"
#include "engine/world.h"
#include "menus/data_displayer.h"
#include "menus/menu_board.h"
#include "platform/links.h"
#include "progress/data2_save.h"
#include "progress/player.h"
#include "progress/progress_limits.h"
#include "store/ad_control.h"
#include "store/moon_stone_purchase.h"

namespace {

constexpr float kDelay = 3.0f;      // seconds before the first look at adverts and prices
constexpr float kSaveDelay = 3.0f;  // seconds from a reward or pack to its save
constexpr float kPayVolume = 0.4f;
constexpr int kGoldPerLevel = 10;
// Counts per drawn track, not per pack: the small pack gives 2 x 25 = 50 medallions in total, the
// large one 3 x 50 = 150.
constexpr int kSmallPackMedallions = 25;
constexpr int kLargePackMedallions = 50;

// Medallions in hand by track number: 1 plasma, 2 defence, 3 health, 4 turret, 5 shield.
int* MedallionsOf(int track) {
  switch (track) {
    case 1:
      return &Player::plasmaMedallionsInHand;
    case 2:
      return &Player::defenseMedallionsInHand;
    case 3:
      return &Player::healthMedallionsInHand;
    case 4:
      return &Player::turretMedallionsInHand;
    case 5:
      return &Player::shieldMedallionsInHand;
  }
  // An unknown track has no counter, and AddMedallions then adds nothing and reports nothing.
  // Callers must keep to 1 to 5.
  return nullptr;
}

void AddMedallions(int track, int count) {
  if (int* inHand = MedallionsOf(track))
    AddToAmount(*inHand, count);
}

const gb::TextId kGoldReward{"+{gold} gold"};
const gb::TextId kLoadingAdvert{"Loading an advert..."};
const gb::TextId kNeedMore{"Need {moonstones} more"};
const gb::TextId kShopClosed{"The shop is closed right now"};
const gb::TextId kConnecting{"Connecting to the shop..."};

// With 18 moonstones in hand and a price of 25 the text asks for 7 more. At or above the price it
// is empty, which blanks the hint.
std::string NeedText(const gb::World& world, int price) {
  const int missing = price - Player::moonstone;
  return missing > 0 ? gb::Tr(world, kNeedMore, {{"moonstones", gb::FormatGrouped(missing)}}) : "";
}

}  // namespace

std::string StoreHeroes::CoolDownText(float seconds) {
  // Rounding the whole time first keeps the seconds below 60 ("1:0", never "0:60").
  const long long whole = std::llround(std::max(0.0f, seconds));
  // For 125.4 s the whole time is 125, and 125 / 60 = 2 with 125 % 60 = 5 gives "2:5". Negative
  // times were raised to 0 and show "0:0".
  return std::to_string(whole / 60) + ":" + std::to_string(whole % 60);
}

void StoreHeroes::Awake() {
  if (!menuBoard)
    menuBoard = FindObjectOfType<MenuBoard>();
  // An advert object already in the scene is preferred, and the template is instanced only when
  // there is none.
  AdControl* found = FindObjectOfType<AdControl>();
  gb::Log::Info("AdControl is = " +
                (found ? found->gameObject().name() + " (AdControl)" : std::string()));
  if (!found && adControlObject) {
    // Both steps can fail: no object may be made, or the object may carry no AdControl. Either way
    // found stays null and the warning below follows.
    if (gb::GameObject* made = Instantiate(adControlObject, {0, 0, 0})) {
      found = made->GetComponent<AdControl>();
      gb::Log::Info("AdControl was instantiated and now is " + made->name());
    }
  }
  if (!found) {
    gb::Log::Warning("StoreHeroes: no AdControl and no adControlObject to make one");
    return;
  }
  adControl = found;
  // The purchase component is looked for on the advert object alone. Without it the handle stays
  // empty and ShowAffordance keeps the moonstone buttons disabled.
  moonStonePurchase = found->GetComponent<MoonStonePurchase>();
}

void StoreHeroes::Start() {
  // Both calls go by name, so the texts must match the messages registered at the end of the file.
  Invoke("adEnableDelayed", kDelay);
  Invoke("SetPrices", kDelay);
  // The window is a template of its own, instanced in the menu's store tab: the progress
  // object beside it may be another object of the scene.
  data2Save = GetComponent<Data2Save>();
  if (!data2Save)
    data2Save = FindObjectOfType<Data2Save>();
  dataDisplayer = GetComponent<DataDisplayer>();
  if (!dataDisplayer)
    dataDisplayer = FindObjectOfType<DataDisplayer>();
}

// Copies the advert's present state, so it can also set adEnabled back to false. Update, in
// contrast, only ever raises it.
void StoreHeroes::adEnableDelayed() {
  if (AdControl* ads = adControl.get())
    adEnabled = ads->adEnable;
}

// Writes both labels even when no price is known, which blanks them. pricesSet turns true only
// with a connected shop, so until then Update keeps checking and calls this again once the shop is
// there.
void StoreHeroes::SetPrices() {
  MoonStonePurchase* shop = moonStonePurchase.get();
  const std::string price100 = shop ? shop->GetItemPrice(shop->moonStone100) : "";
  const std::string price500 = shop ? shop->GetItemPrice(shop->moonStone500) : "";
  if (gb::UiText* label = moonStone100Price.get())
    label->text = price100;
  if (gb::UiText* label = moonStone500Price.get())
    label->text = price500;
  pricesSet = shop && shop->IsInitialized();
}

// ShowAffordance has to come last: it reads the price labels and adEnabled, so values that arrive
// in this tick open their buttons in the same tick.
void StoreHeroes::Update() {
  // The advert component may report ready long after the menu opened (a first start).
  if (AdControl* ads = adControl.get(); ads && ads->adEnable)
    adEnabled = true;
  if (gb::UiButton* button = watchAd.get())
    button->interactable = adEnabled && !Player::adButtonWaiting;
  if (gb::UiText* counter = adCounterText.get()) {
    // The counter's text is rewritten only while it is visible. This class shows timeBtwAdd but
    // does not count it down.
    counter->gameObject().SetActive(Player::adButtonWaiting);
    if (Player::adButtonWaiting)
      counter->text = CoolDownText(Player::timeBtwAdd);
  }
  // Prices come as soon as the shop has started, however early or late that is.
  if (!pricesSet) {
    if (MoonStonePurchase* shop = moonStonePurchase.get(); shop && shop->IsInitialized())
      SetPrices();
  }
  ShowAffordance();
}

void StoreHeroes::ShowAffordance() {
  // The formula must stay the same as in RewardUser, or the label promises another sum than is
  // paid. At hero level 7 it shows 70 gold.
  if (gb::UiText* label = adRewardText.get())
    label->text = gb::Tr(world(), kGoldReward,
                         {{"gold", gb::FormatGrouped(kGoldPerLevel * Player::playerLevel)}});
  // Blank during the cool-down as well, when the counter already explains the disabled button.
  if (gb::UiText* label = adStatusText.get())
    label->text = adEnabled || Player::adButtonWaiting ? "" : gb::Tr(world(), kLoadingAdvert);
  if (gb::UiButton* button = meds01.get())
    button->interactable = Player::moonstone >= kSmallPackPrice;
  if (gb::UiButton* button = meds02.get())
    button->interactable = Player::moonstone >= kLargePackPrice;
  if (gb::UiText* hint = meds01Hint.get())
    hint->text = NeedText(world(), kSmallPackPrice);
  if (gb::UiText* hint = meds02Hint.get())
    hint->text = NeedText(world(), kLargePackPrice);
  const bool open = moonStonePurchase && moonStonePurchase->IsInitialized();
  // The price label doubles as a condition: a pack whose label is unset or empty cannot be
  // pressed, even with the shop open.
  if (gb::UiButton* button = moonstone01.get())
    button->interactable = open && moonStone100Price && !moonStone100Price->text.empty();
  if (gb::UiButton* button = moonstone02.get())
    button->interactable = open && moonStone500Price && !moonStone500Price->text.empty();
  if (gb::UiText* status = shopStatusText.get()) {
    // An open shop is tested first, so a recorded failure matters only while there is no
    // connection.
    status->text = open                                    ? ""
                   : MoonStonePurchase::initializeFailed() ? gb::Tr(world(), kShopClosed)
                                                           : gb::Tr(world(), kConnecting);
  }
}

// The press pays nothing; the gold comes from RewardUser. The waiting flag set here makes Update
// disable the button and show the counter.
void StoreHeroes::AdButton() {
  if (AdControl* ads = adControl.get())
    ads->ShowRewardedVideo(3);
  else
    gb::Log::Warning("StoreHeroes: no AdControl to show an advert");
  Player::adButtonWaiting = true;
}

void StoreHeroes::RewardUser() {
  // The multiplication is done in 64 bits, so a high level cannot overflow an int before the sum
  // reaches AddToAmount. Level 12 pays 120 gold.
  AddToAmount(Player::gold, std::int64_t{kGoldPerLevel} * Player::playerLevel);
  if (MenuBoard* board = menuBoard.get())
    board->CallThankYou();
  PlayPaySound();
  StartRoutine(DataSaver());
}

void StoreHeroes::medallion01Button() {
  // The price is checked again because the button's state dates from the last Update and the
  // method can also be called by name. Without this the moonstones could fall below 0.
  if (Player::moonstone < kSmallPackPrice)
    return;
  Player::moonstone -= kSmallPackPrice;
  // Since b is a + 1, a must stay within 1 to 4: a 5 would make b 6, a track without a counter,
  // and half the pack would be lost. With a = 3 the player gets 25 health and 25 turret
  // medallions.
  const int a = gb::Random::Range(1, 5);
  const int b = a + 1;
  AddMedallions(a, kSmallPackMedallions);
  AddMedallions(b, kSmallPackMedallions);
  if (MenuBoard* board = menuBoard.get())
    board->Call2Meds(a, b);
  PlayPaySound();
  StartRoutine(DataSaver());
}

void StoreHeroes::Medallion02Button() {
  if (Player::moonstone < kLargePackPrice)
    return;
  Player::moonstone -= kLargePackPrice;
  const int a = gb::Random::Range(1, 5);
  const int b = a + 1;
  // Wraps past the last track, so the three tracks always differ: a = 2 gives 2, 3 and 4, while a
  // = 4 gives 4, 5 and 1.
  const int c = b == 5 ? 1 : b + 1;
  AddMedallions(a, kLargePackMedallions);
  AddMedallions(b, kLargePackMedallions);
  AddMedallions(c, kLargePackMedallions);
  if (MenuBoard* board = menuBoard.get())
    board->Call3Meds(a, b, c);
  PlayPaySound();
  StartRoutine(DataSaver());
}

void StoreHeroes::purchase100MSButton() {
  // The id must equal the one MoonStonePurchase registered, which is its moonStone100 field; the
  // price label is looked up through that field. The same holds for the 500 pack below.
  if (MoonStonePurchase* shop = moonStonePurchase.get())
    shop->BuyProductID("moonstone100");
  else
    gb::Log::Warning("StoreHeroes: no MoonStonePurchase to buy with");
}

void StoreHeroes::purchase500MSButton() {
  if (MoonStonePurchase* shop = moonStonePurchase.get())
    shop->BuyProductID("moonstone500");
  else
    gb::Log::Warning("StoreHeroes: no MoonStonePurchase to buy with");
}

void StoreHeroes::OpenLink(const std::string& url, const char* what) {
  gb::LinkOpener* links = world().service<gb::LinkOpener>();
  // Tested before the url, so a missing opener is reported as such and not as a missing link.
  if (!links) {
    gb::Log::Warning(std::string("StoreHeroes: no link opener for the ") + what + " page");
    return;
  }
  std::string error;
  if (url.empty())
    gb::Log::Warning(std::string("StoreHeroes: no ") + what + " link in the settings");
  else if (!links->Open(url, error))
    gb::Log::Warning("Could not open " + url + ": " + error);
}

void StoreHeroes::TwitterButton() {
  gb::LinkOpener* links = world().service<gb::LinkOpener>();
  // Without an opener the fallback text is never examined, because OpenLink does its own lookup
  // and returns first.
  OpenLink(links ? links->settings().twitter : "", "Twitter");
}

void StoreHeroes::PatreonButton() {
  gb::LinkOpener* links = world().service<gb::LinkOpener>();
  OpenLink(links ? links->settings().patreon : "", "Patreon");
}

// Prefers the display component's own player. The fallback plays the clip at this object's
// position, so a window without a DataDisplayer still makes the sound.
void StoreHeroes::PlayPaySound() {
  if (DataDisplayer* screen = dataDisplayer.get())
    screen->PlayASoundForUs(paySound, kPayVolume);
  else
    gb::AudioSource::PlayClipAtPoint(world(), paySound, transform().position(), kPayVolume);
}

gb::Routine StoreHeroes::DataSaver() {
  // Promised now: a menu left within the 3 s writes it as it goes.
  if (Data2Save* mirror = data2Save.get())
    mirror->MarkSavePending();
  co_await gb::Wait{kSaveDelay};
  // The handle is read afresh after the wait, because the Data2Save may have been destroyed in the
  // meantime and the pointer from before would then dangle.
  if (Data2Save* mirror = data2Save.get())
    mirror->SaveProgress();
  else
    gb::Log::Warning("StoreHeroes: no Data2Save beside it; nothing saved");
}

// The names are used at run time: Start invokes two of these messages by their text. The private
// handles are not registered, as Awake and Start fill them.
GB_REFLECT(StoreHeroes) {
  gb::Reflect<StoreHeroes>("StoreHeroes")
      .Field("adEnabled", &StoreHeroes::adEnabled)
      .Field("meds01", &StoreHeroes::meds01)
      .Field("meds02", &StoreHeroes::meds02)
      .Field("watchAd", &StoreHeroes::watchAd)
      .Field("moonstone01", &StoreHeroes::moonstone01)
      .Field("moonstone02", &StoreHeroes::moonstone02)
      .Field("adCounterText", &StoreHeroes::adCounterText)
      .Field("adControlObject", &StoreHeroes::adControlObject)
      .Field("menuBoard", &StoreHeroes::menuBoard)
      .Field("paySound", &StoreHeroes::paySound)
      .Field("moonStone100Price", &StoreHeroes::moonStone100Price)
      .Field("moonStone500Price", &StoreHeroes::moonStone500Price)
      .Field("adRewardText", &StoreHeroes::adRewardText)
      .Field("adStatusText", &StoreHeroes::adStatusText)
      .Field("meds01Hint", &StoreHeroes::meds01Hint)
      .Field("meds02Hint", &StoreHeroes::meds02Hint)
      .Field("shopStatusText", &StoreHeroes::shopStatusText)
      .Message("adEnableDelayed", &StoreHeroes::adEnableDelayed)
      .Message("SetPrices", &StoreHeroes::SetPrices)
      .Message("AdButton", &StoreHeroes::AdButton)
      .Message("RewardUser", &StoreHeroes::RewardUser)
      .Message("medallion01Button", &StoreHeroes::medallion01Button)
      .Message("Medallion02Button", &StoreHeroes::Medallion02Button)
      .Message("purchase100MSButton", &StoreHeroes::purchase100MSButton)
      .Message("purchase500MSButton", &StoreHeroes::purchase500MSButton)
      .Message("TwitterButton", &StoreHeroes::TwitterButton)
      .Message("PatreonButton", &StoreHeroes::PatreonButton)
      .Routine("DataSaver", &StoreHeroes::DataSaver);
}
