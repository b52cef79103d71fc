/*
 * Connects the two moonstone packs to the purchase service and turns delivered purchases into
 * saved moonstones. InitializePurchasing hands this object to the service as its listener, and
 * OnInitialized then keeps the controller and extensions that GetItemPrice, BuyProductID and
 * RestorePurchases work through. Those methods first ask IsInitialized, which also drops pointers
 * whose service has ended. BuyProductID merely starts a purchase. The moonstones are added in
 * ProcessPurchase, between a journal entry that opens the credit and one that closes it, and the
 * value returned there tells the shop whether the purchase is finished.
 */
#include "store/moon_stone_purchase.h"

#include "engine/log.h"
#include "engine/world.h"
#include "menus/menu_board.h"
#include "platform/platform_info.h"
#include "progress/data2_save.h"
#include "progress/player.h"
#include "progress/progress_limits.h"
#include "progress/purchase_journal.h"

namespace {

std::string BoolName(bool b) {
  return b ? "True" : "False";
}

}  // namespace

std::filesystem::path MoonStonePurchase::CreditedPath() {
  return PurchaseJournal::Path();
}

// Clears the state for every instance, since these members are static. The next
// InitializePurchasing then goes to the service again instead of returning early.
void MoonStonePurchase::ResetConnection() {
  m_StoreController = nullptr;
  m_StoreExtensionProvider = nullptr;
  s_service.reset();
  s_initializeFailed = false;
}

void MoonStonePurchase::Start() {
  if (!IsInitialized())
    InitializePurchasing();
}

bool MoonStonePurchase::IsInitialized() const {
  // A weak_ptr that was never set counts as expired too, so the controller and extensions are kept
  // only when OnInitialized could also store the service's lifetime. Clearing them in a const
  // method compiles because they are static.
  if (s_service.expired()) {
    // The service of an earlier world is gone with everything it handed out.
    m_StoreController = nullptr;
    m_StoreExtensionProvider = nullptr;
  }
  return m_StoreController && m_StoreExtensionProvider;
}

void MoonStonePurchase::InitializePurchasing() {
  if (IsInitialized())
    return;
  // With no service nothing is recorded as failed, so a later call can try again.
  gb::PurchaseService* service = world().service<gb::PurchaseService>();
  if (!service) {
    gb::Log::Warning("MoonStonePurchase: no purchase service; moonstone packs stay closed");
    return;
  }
  gb::ConfigurationBuilder builder;
  builder.AddProduct(moonStone100, gb::ProductType::Consumable)
      .AddProduct(moonStone500, gb::ProductType::Consumable);
  service->Initialize(*this, *this, builder);
}

// An unknown product gives the same empty text as a missing connection. StoreHeroes keeps a pack's
// button disabled while its price text is empty.
std::string MoonStonePurchase::GetItemPrice(const std::string& id) const {
  if (!IsInitialized())
    return "";
  const gb::Product* product = m_StoreController->products().WithID(id);
  return product ? product->metadata.localizedPriceString : "";
}

void MoonStonePurchase::Buy100MoonStone() {
  BuyProductID(moonStone100);
}

void MoonStonePurchase::Buy500MoonStone() {
  BuyProductID(moonStone500);
}

void MoonStonePurchase::BuyProductID(const std::string& productId) {
  if (!IsInitialized()) {
    gb::Log::Info("BuyProductID FAIL. Not initialized.");
    return;
  }
  const gb::Product* product = m_StoreController->products().WithID(productId);
  // The null test has to come first, because WithID may find no product for the id.
  if (!product || !product->availableToPurchase) {
    gb::Log::Info(
        "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
        "purchase");
    return;
  }
  gb::Log::Info("Purchasing product asychronously: '" + product->definition.id + "'");
  m_StoreController->InitiatePurchase(*product);
}

void MoonStonePurchase::RestorePurchases() {
  if (!IsInitialized()) {
    gb::Log::Info("RestorePurchases FAIL. Not initialized.");
    return;
  }
  const gb::PlatformInfo* known = world().service<gb::PlatformInfo>();
  // Falls back to a default PlatformInfo, so the check and the log texts below need no null test.
  const gb::PlatformInfo platform = known ? *known : gb::PlatformInfo();
  if (!platform.isApple()) {
    gb::Log::Info("RestorePurchases FAIL. Not supported on this platform. Current = " +
                  platform.name());
    return;
  }
  gb::AppleExtensions* apple = m_StoreExtensionProvider->GetAppleExtensions();
  // The platform check alone is not enough: the extensions can still be missing, and the call
  // below needs them.
  if (!apple) {
    gb::Log::Info("RestorePurchases FAIL. Not supported on this platform. Current = " +
                  platform.name());
    return;
  }
  gb::Log::Info("RestorePurchases started ...");
  // The callback captures nothing, so it does not depend on this component still existing when the
  // result arrives. It logs the result and credits nothing.
  apple->RestoreTransactions([](bool result) {
    gb::Log::Info("RestorePurchases continuing: " + BoolName(result) +
                  ". If no further messages, no purchases available to restore.");
  });
}

void MoonStonePurchase::OnInitialized(gb::StoreController& controller,
                                      gb::ExtensionProvider& extensions) {
  gb::Log::Info("OnInitialized: PASS");
  // These are borrowed addresses that belong to the service. The lifetime stored below is a weak
  // reference, so it reveals the end of the service without keeping it alive.
  m_StoreController = &controller;
  m_StoreExtensionProvider = &extensions;
  if (gb::PurchaseService* service = world().service<gb::PurchaseService>())
    s_service = service->lifetime();
  s_initializeFailed = false;
}

void MoonStonePurchase::OnInitializeFailed(gb::InitializationFailureReason error) {
  gb::Log::Info("OnInitializeFailed InitializationFailureReason:" +
                std::string(gb::ReasonName(error)));
  // Being static, the flag can be read by the store window without an instance. A later
  // OnInitialized clears it.
  s_initializeFailed = true;
}

// A new pack needs a branch here as well as an AddProduct in InitializePurchasing. An id that
// yields 0 is answered Complete by ProcessPurchase without any moonstones being added.
int MoonStonePurchase::CreditOf(const std::string& id) const {
  if (id == moonStone100)
    return 100;
  if (id == moonStone500)
    return 500;
  return 0;
}

// The checks run before anything is changed, so an early return has nothing to undo. From the
// credit onwards the order is fixed: add the moonstones, open the journal entry, save, close the
// entry, answer Complete.
gb::PurchaseProcessingResult MoonStonePurchase::ProcessPurchase(const gb::PurchaseEventArgs& args) {
  const gb::Product& product = args.purchasedProduct;
  const std::string& id = product.definition.id;
  const int credit = CreditOf(id);
  if (credit == 0) {
    gb::Log::Info("ProcessPurchase: FAIL. Unrecognized product: '" + id + "'");
    return gb::PurchaseProcessingResult::Complete;
  }
  // Every outcome below but a credit on disk leaves the purchase with the shop, which
  // delivers it again at the next start: nothing is lost, and the journal stops a second
  // credit (see purchase_journal.h for the order of writes).
  const std::string& transaction = product.transactionID;
  auto keep = [&](const std::string& why) {
    gb::Log::Error("ProcessPurchase: '" + id + "' stays pending and is credited when the shop " +
                   "delivers it again: " + why);
    return gb::PurchaseProcessingResult::Pending;
  };
  // The journal recognises a repeated delivery by its transaction id, so a purchase without one
  // cannot be told apart from another.
  if (transaction.empty())
    return keep("the shop gave no transaction id, so it could not be credited only once");
  if (PurchaseJournal::IsCredited(transaction)) {
    // Saved in an earlier run, which ended before the shop heard "complete".
    gb::Log::Info("ProcessPurchase: transaction '" + transaction + "' of '" + id +
                  "' was credited before");
    return gb::PurchaseProcessingResult::Complete;
  }
  Data2Save* data2Save = FindObjectOfType<Data2Save>();
  if (!data2Save)
    return keep("no progress object in this scene to save with");
  if (!PurchaseJournal::settled())
    return keep("the progress has not been loaded in this run");
  gb::Log::Info("ProcessPurchase: PASS. Product: '" + id + "'");
  // The amount and the record must both be taken before AddToAmount, because the journal receives
  // the state on either side of the credit. Putting the old amount back undoes the credit exactly,
  // whatever AddToAmount did: 40 moonstones plus the small pack make 140, and a failure returns to
  // 40.
  const int before = Player::moonstone;
  const PlayerData recordBefore = Data2Save::CurrentRecord();
  AddToAmount(Player::moonstone, credit);
  if (!PurchaseJournal::BeginCredit(transaction, recordBefore, Data2Save::CurrentRecord())) {
    Player::moonstone = before;
    return keep("the credit could not be noted in " + CreditedPath().string());
  }
  if (!data2Save->SaveProgress()) {
    // Not on disk: the credit is taken back, so the delivery at the next start is the only one.
    Player::moonstone = before;
    // Closes the entry as not credited, so that IsCredited does not turn away the repeated
    // delivery.
    PurchaseJournal::EndCredit(transaction, false);
    return keep("progress not saved");
  }
  // Must follow the successful save: an entry closed as credited ahead of it could outlive a
  // failed save and block the repeat.
  PurchaseJournal::EndCredit(transaction, true);
  // The board of this moment: with none in the scene the credit stands without a thank-you.
  if (MenuBoard* board = FindObjectOfType<MenuBoard>())
    board->CallThankYou();
  return gb::PurchaseProcessingResult::Complete;
}

// No credit has been made for a failed purchase, so there is nothing to take back.
void MoonStonePurchase::OnPurchaseFailed(const gb::Product& product,
                                         gb::PurchaseFailureReason failureReason) {
  gb::Log::Info("OnPurchaseFailed: FAIL. Product: '" + product.definition.storeSpecificId +
                "', PurchaseFailureReason: " + std::string(gb::ReasonName(failureReason)));
}

GB_REFLECT(MoonStonePurchase) {
  gb::Reflect<MoonStonePurchase>("MoonStonePurchase")
      .Field("moonStone100", &MoonStonePurchase::moonStone100)
      .Field("moonStone500", &MoonStonePurchase::moonStone500)
      .Message("InitializePurchasing", &MoonStonePurchase::InitializePurchasing)
      .Message("Buy100MoonStone", &MoonStonePurchase::Buy100MoonStone)
      .Message("Buy500MoonStone", &MoonStonePurchase::Buy500MoonStone)
      .Message("BuyProductID", &MoonStonePurchase::BuyProductID)
      .Message("RestorePurchases", &MoonStonePurchase::RestorePurchases);
}
