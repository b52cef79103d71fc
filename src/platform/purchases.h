#pragma once
// The in-app purchase service as the game uses it: a configuration of products by id and kind,
// initialisation with a listener, a store controller that lists the products and starts
// purchases, an extension provider with the Apple store's restore, and the listener's four
// notifications. The program installs one provider as a world service
// (world.service<gb::PurchaseService>()); tests install a scripted one.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content.h"
#include "engine/handle.h"

namespace gb {

class Component;

enum class ProductType { Consumable, NonConsumable, Subscription };

/// Why the service could not start; the names are the ones the log shows.
enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
std::string_view ReasonName(InitializationFailureReason reason);

/// Why a purchase did not go through.
enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown,
};
std::string_view ReasonName(PurchaseFailureReason reason);

/// The listener's answer to a delivered purchase. Pending: the service keeps it and delivers it
/// again (at the latest when it next initialises).
enum class PurchaseProcessingResult { Complete, Pending };

struct ProductDefinition {
  std::string id;
  /// The id the shop knows the product by (the same as `id` unless the shop renames it).
  std::string storeSpecificId;
  ProductType type = ProductType::Consumable;
};

struct ProductMetadata {
  /// The shop's price in the player's currency, ready to display ("0,99 €").
  std::string localizedPriceString;
  /// The shop's name of the product ("100 moonstones").
  std::string localizedTitle;
};

struct Product {
  ProductDefinition definition;
  ProductMetadata metadata;
  bool availableToPurchase = false;
  /// The shop's id of the purchase being delivered; empty outside a delivery.
  std::string transactionID;
};

class ProductCollection {
 public:
  /// The product with exactly this id (ordinal comparison), or nullptr.
  const Product* WithID(std::string_view id) const;
  const std::vector<Product>& all() const { return m_products; }
  void Add(Product product) { m_products.push_back(std::move(product)); }

 private:
  std::vector<Product> m_products;
};

/// Gives the products and starts purchases. Valid while its service lives.
class StoreController {
 public:
  virtual ~StoreController() = default;
  virtual const ProductCollection& products() const = 0;
  /// Starts a purchase; the result comes later as ProcessPurchase or OnPurchaseFailed.
  virtual void InitiatePurchase(const Product& product) = 0;
};

/// The Apple store's extension: restores earlier transactions and reports whether it could.
class AppleExtensions {
 public:
  virtual ~AppleExtensions() = default;
  virtual void RestoreTransactions(std::function<void(bool)> done) = 0;
};

class ExtensionProvider {
 public:
  virtual ~ExtensionProvider() = default;
  /// The Apple store's extension; nullptr where the shop has none.
  virtual AppleExtensions* GetAppleExtensions() = 0;
};

/// A purchase as the shop delivers it; `purchasedProduct.transactionID` names it.
struct PurchaseEventArgs {
  const Product& purchasedProduct;
};

/// Receives the service's notifications, always from the frame loop.
class PurchaseListener {
 public:
  virtual ~PurchaseListener() = default;
  virtual void OnInitialized(StoreController& controller, ExtensionProvider& extensions) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason error) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& args) = 0;
  virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason failureReason) = 0;
};

/// The products to register, in order.
class ConfigurationBuilder {
 public:
  ConfigurationBuilder& AddProduct(std::string id, ProductType type);
  const std::vector<ProductDefinition>& products() const { return m_products; }

 private:
  std::vector<ProductDefinition> m_products;
};

/// The "purchases" section of the settings.
struct PurchaseSettings {
  /// Seconds of real time the local provider takes to initialise.
  float initDelay = 1.5f;
  /// What the local shop sells, by product id: its price text and its title. A registered
  /// product that is not listed is not available for purchase.
  struct Offer {
    std::string id;
    std::string price;
    std::string title;
  };
  std::vector<Offer> products;
  /// The local provider fails its initialisation with this reason (testing by hand).
  std::optional<InitializationFailureReason> failInitialization;
  /// The local provider fails every purchase with this reason (testing by hand).
  std::optional<PurchaseFailureReason> failPurchases;
  /// The platform the game pretends to run on: "" (the real one), "ApplePhone" or
  /// "AppleDesktop" (to try the Apple store's restore elsewhere).
  std::string pretendPlatform;
};
/// Reads the section; bad values are errors naming `file` and keep their defaults.
PurchaseSettings ReadPurchaseSettings(const Json& section, const std::string& file,
                                      std::vector<LoadError>& errors);

class PurchaseService {
 public:
  virtual ~PurchaseService() = default;

  /// Registers the products and starts the service; `listener` (held weakly through `owner`)
  /// hears OnInitialized or OnInitializeFailed later, then every delivery.
  virtual void Initialize(Component& owner, PurchaseListener& listener,
                          const ConfigurationBuilder& configuration) = 0;

  /// Empties once the service is gone: a listener that keeps the controller in a static field
  /// checks it before use.
  std::weak_ptr<const void> lifetime() const { return m_lifetime; }

 protected:
  void SetListener(Component& owner, PurchaseListener& listener);
  /// The listener while its object lives and is not on its way out; nullptr otherwise.
  PurchaseListener* listener() const;

 private:
  std::shared_ptr<const void> m_lifetime = std::make_shared<int>(0);
  Handle<Component> m_owner;
  PurchaseListener* m_listener = nullptr;
};

}  // namespace gb
