/*
 * Holds the shared parts of the purchase service: reason names, product lookup and registration,
 * the settings reader and the weakly held listener. Two tables pair each failure reason with its
 * name and serve both directions, from reason to text and from a settings string back to a reason.
 * The settings reader collects errors and carries on, so one bad entry does not hide the others or
 * discard the good ones.
 */
#include "platform/purchases.h"

#include <array>

#include "engine/object.h"

namespace gb {

namespace {

// A reason added to the enum needs a row here too. Without one its name comes out as "Unknown" and
// the settings cannot select it; the same holds for the table of purchase reasons.
constexpr std::array kInitReasons = {
    std::pair{InitializationFailureReason::PurchasingUnavailable, "PurchasingUnavailable"},
    std::pair{InitializationFailureReason::NoProductsAvailable, "NoProductsAvailable"},
    std::pair{InitializationFailureReason::AppNotKnown, "AppNotKnown"},
};

constexpr std::array kPurchaseReasons = {
    std::pair{PurchaseFailureReason::PurchasingUnavailable, "PurchasingUnavailable"},
    std::pair{PurchaseFailureReason::ExistingPurchasePending, "ExistingPurchasePending"},
    std::pair{PurchaseFailureReason::ProductUnavailable, "ProductUnavailable"},
    std::pair{PurchaseFailureReason::SignatureInvalid, "SignatureInvalid"},
    std::pair{PurchaseFailureReason::UserCancelled, "UserCancelled"},
    std::pair{PurchaseFailureReason::PaymentDeclined, "PaymentDeclined"},
    std::pair{PurchaseFailureReason::DuplicateTransaction, "DuplicateTransaction"},
    std::pair{PurchaseFailureReason::Unknown, "Unknown"},
};

// The view returned points at a string literal, so it stays valid after the call.
template <class Table, class E>
std::string_view NameIn(const Table& table, E value) {
  for (const auto& [v, name] : table)
    if (v == value)
      return name;
  return "Unknown";
}

// Matches the whole name, case included, and leaves out untouched when nothing fits, so a bad
// setting keeps its default.
template <class Table, class E>
bool ParseIn(const Table& table, const std::string& text, std::optional<E>& out) {
  for (const auto& [v, name] : table)
    if (text == name) {
      out = v;
      return true;
    }
  return false;
}

template <class Table>
std::string NamesOf(const Table& table) {
  std::string names;
  for (const auto& [v, name] : table)
    names += std::string(names.empty() ? "" : ", ") + "\"" + name + "\"";
  return names;
}

}  // namespace

std::string_view ReasonName(InitializationFailureReason reason) {
  return NameIn(kInitReasons, reason);
}

std::string_view ReasonName(PurchaseFailureReason reason) {
  return NameIn(kPurchaseReasons, reason);
}

// Returns the first match if an id was added twice. The pointer leads into the vector, so a later
// Add may invalidate it.
const Product* ProductCollection::WithID(std::string_view id) const {
  for (const Product& p : m_products)
    if (p.definition.id == id)
      return &p;
  return nullptr;
}

// Registers the same id for the game and the shop. Duplicates are not filtered, and returning the
// builder lets calls be chained.
ConfigurationBuilder& ConfigurationBuilder::AddProduct(std::string id, ProductType type) {
  m_products.push_back({id, id, type});
  return *this;
}

PurchaseSettings ReadPurchaseSettings(const Json& section, const std::string& file,
                                      std::vector<LoadError>& errors) {
  PurchaseSettings s;
  // A section that is not an object, such as a missing one passed as null, gives the defaults
  // without an error.
  if (!section.is_object())
    return s;
  auto fail = [&](const std::string& key, const std::string& what) {
    errors.push_back({file, "purchases/" + key, what});
  };
  for (const auto& [key, value] : section.items()) {
    if (key == "initDelay") {
      if (!value.is_number() || value.get<float>() < 0)
        fail(key, "expected seconds, 0 or more");
      else
        s.initDelay = value.get<float>();
    } else if (key == "products") {
      // Each offer is judged separately: a bad one is reported under products/ and its id, while
      // the valid ones around it are still added.
      if (!value.is_object()) {
        fail(key, "expected an object of offers by product id");
        continue;
      }
      // By name, not a structured binding: clang 14 (the fuzz and browser builds) cannot
      // capture those.
      for (const auto& item : value.items()) {
        const std::string& id = item.key();
        const Json& offer = item.value();
        // Gives an empty string for a missing field, a field that is not a string, or an offer
        // that is not an object, so the test below handles all of these as one case.
        const auto text = [&](const char* name) {
          auto it = offer.is_object() ? offer.find(name) : offer.end();
          return it != offer.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        // Two fields in total, with price and title both non-empty, means there is no room for an
        // unknown one. {"price": "0,99 €"} fails on its size, and {"price": 1, "title": "x"} fails
        // because its price is not text.
        if (!offer.is_object() || offer.size() != 2 || text("price").empty() ||
            text("title").empty())
          fail(key + "/" + id, R"(expected {"price": "0,99 €", "title": "100 moonstones"})");
        else
          s.products.push_back({id, text("price"), text("title")});
      }
    } else if (key == "failInitialization") {
      // ParseIn does the storing as part of the condition. An empty string skips it and leaves the
      // optional unset, meaning no forced failure; is_string must come first because the later
      // parts read the value as a string.
      if (!value.is_string() ||
          (!value.get<std::string>().empty() &&
           !ParseIn(kInitReasons, value.get<std::string>(), s.failInitialization)))
        fail(key, "expected \"\" or one of " + NamesOf(kInitReasons));
    } else if (key == "failPurchases") {
      if (!value.is_string() ||
          (!value.get<std::string>().empty() &&
           !ParseIn(kPurchaseReasons, value.get<std::string>(), s.failPurchases)))
        fail(key, "expected \"\" or one of " + NamesOf(kPurchaseReasons));
    } else if (key == "pretendPlatform") {
      // An unlisted name is reported and pretendPlatform stays empty, which stands for the real
      // platform.
      const bool known =
          value.is_string() && (value == "" || value == "ApplePhone" || value == "AppleDesktop");
      if (!known)
        fail(key, "expected \"\", \"ApplePhone\" or \"AppleDesktop\"");
      else
        s.pretendPlatform = value.get<std::string>();
    } else {
      // Unknown keys are errors so that a misspelt setting gets noticed instead of silently having
      // no effect.
      fail(key, "unknown setting");
    }
  }
  return s;
}

// Replaces any earlier listener. Only the owner is tracked, and the listener is kept as a plain
// pointer, so it must live at least as long as its owner, as it does when both are the same
// object.
void PurchaseService::SetListener(Component& owner, PurchaseListener& listener) {
  m_owner = Handle<Component>(&owner);
  m_listener = &listener;
}

// Ask again before each notification instead of keeping the result, since a callback may destroy
// the owner. An owner already marked for destruction counts as gone, so it hears nothing more even
// while it still exists.
PurchaseListener* PurchaseService::listener() const {
  Component* owner = m_owner.get();
  if (!owner || owner->gameObject().destroyPending())
    return nullptr;
  return m_listener;
}

}  // namespace gb
