#pragma once
// The purchase provider the game ships: no network, no account, no money. It initialises a set
// delay after it is asked to, sells the products the settings list at the settings' prices, and
// asks the player on a confirmation screen ("Buy 100 moonstones for 0,99 €?") before it delivers
// a purchase. Like a real shop it keeps every approved purchase in the data folder until the
// game answers it complete, and delivers the unfinished ones again when it next initialises.
// The settings can make initialisation or every purchase fail.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "engine/system.h"
#include "platform/purchases.h"

namespace gb {

/// The root of the confirmation screen; its buttons call these operations.
class PurchaseConfirm : public Component {
 public:
  /// The player approves the purchase on screen.
  void ConfirmPurchase();
  /// The player declines it.
  void CancelPurchase();

  std::function<void(bool)> answer;
};

class LocalPurchases : public PurchaseService,
                       public StoreController,
                       public ExtensionProvider,
                       public AppleExtensions,
                       public System {
 public:
  /// Installed in the world's systems and as its PurchaseService while it lives.
  LocalPurchases(World& world, PurchaseSettings settings);
  ~LocalPurchases() override;
  LocalPurchases(const LocalPurchases&) = delete;
  LocalPurchases& operator=(const LocalPurchases&) = delete;

  void Initialize(Component& owner, PurchaseListener& listener,
                  const ConfigurationBuilder& configuration) override;
  const ProductCollection& products() const override { return m_products; }
  void InitiatePurchase(const Product& product) override;
  AppleExtensions* GetAppleExtensions() override { return this; }
  /// Consumables leave nothing to restore: reports true at the next frame.
  void RestoreTransactions(std::function<void(bool)> done) override;

  bool initialized() const { return m_state == State::Ready; }
  /// The confirmation screen (its root object), or nullptr.
  GameObject* screen() const { return m_screen.get(); }
  /// Approved purchases the game has not answered complete yet, oldest first.
  struct Unfinished {
    std::string transaction;
    std::string product;
  };
  std::vector<Unfinished> unfinished() const;
  /// The list in a pending file's text; nothing (and `error`) when it is not one. A
  /// transaction listed twice is one purchase; entries without a transaction id or product are
  /// left out, and `error` counts them.
  static std::optional<std::vector<Unfinished>> ParseUnfinished(std::string_view text,
                                                                std::string& error);
  /// "purchases.pending.json" in the data directory.
  static std::filesystem::path PendingPath();

  /// Timers run on real time, so the shop also starts over a paused game.
  void BeginFrame(World& world) override;

 private:
  enum class State { Idle, Starting, Ready, Failed };
  struct Pending {
    enum Kind { Initialized, InitFailed, Deliver, Failed, Restored };
    explicit Pending(Kind k, std::string p = {}, std::string t = {},
                     PurchaseFailureReason r = PurchaseFailureReason::Unknown,
                     std::function<void(bool)> d = nullptr)
        : kind(k),
          product(std::move(p)),
          transaction(std::move(t)),
          reason(r),
          done(std::move(d)) {}
    Kind kind;
    std::string product;
    std::string transaction;
    PurchaseFailureReason reason;
    std::function<void(bool)> done;
  };
  void Start();
  void Answer(bool confirmed);
  void OpenScreen(const Product& product);
  void CloseScreen();
  void Deliver();
  void DeliverPurchase(const Pending& p);
  std::string NewTransactionId();
  bool WriteUnfinished(const std::vector<Unfinished>& list) const;

  PurchaseSettings m_settings;
  World* m_world = nullptr;
  State m_state = State::Idle;
  double m_untilReady = 0;
  ProductCollection m_products;
  std::optional<std::string> m_asking;  // product on the confirmation screen
  Handle<GameObject> m_screen;
  std::vector<Pending> m_pending;
  int m_transactions = 0;
};

}  // namespace gb
