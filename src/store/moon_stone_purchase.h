#pragma once
// The two in-app moonstone packs: registers them with the purchase service, reports their shop
// prices to the store, starts purchases and credits the delivered ones. It sits on the lasting
// advert object; the connection to the service is static and shared by every instance.
//
// A delivered purchase is saved at once and answered complete only once the save is on disk;
// otherwise it is answered pending and the shop delivers it again at the next start. The
// purchase journal beside the save makes every delivery credit exactly once.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/object.h"
#include "platform/purchases.h"

class MoonStonePurchase : public gb::Component, public gb::PurchaseListener {
 public:
  /// Not used by the game.
  std::string localizedPrice100Moon;
  std::string localizedPrice500Moon;
  std::string moonStone100 = "moonstone100";
  std::string moonStone500 = "moonstone500";

  void Start() override;

  void InitializePurchasing();
  bool IsInitialized() const;
  /// The shop's price text of a product; "" until the service has initialised.
  std::string GetItemPrice(const std::string& id) const;
  void Buy100MoonStone();
  void Buy500MoonStone();
  void BuyProductID(const std::string& productId);
  /// The Apple store's restore, on Apple platforms only.
  void RestorePurchases();

  void OnInitialized(gb::StoreController& controller, gb::ExtensionProvider& extensions) override;
  void OnInitializeFailed(gb::InitializationFailureReason error) override;
  gb::PurchaseProcessingResult ProcessPurchase(const gb::PurchaseEventArgs& args) override;
  void OnPurchaseFailed(const gb::Product& product,
                        gb::PurchaseFailureReason failureReason) override;

  /// True once initialisation has failed in this run (the store says the shop is closed).
  static bool initializeFailed() { return s_initializeFailed; }
  /// Forgets the connection (a new run; tests).
  static void ResetConnection();
  /// "purchases.credited.json" in the data directory: the purchase journal.
  static std::filesystem::path CreditedPath();

 private:
  GB_REFLECT_FRIEND(MoonStonePurchase);
  /// Moonstones a product id gives, by exact comparison; 0 for none of ours.
  int CreditOf(const std::string& id) const;

  static inline gb::StoreController* m_StoreController = nullptr;
  static inline gb::ExtensionProvider* m_StoreExtensionProvider = nullptr;
  // The service the two above belong to; they are dropped once it is gone.
  static inline std::weak_ptr<const void> s_service;
  static inline bool s_initializeFailed = false;
};
