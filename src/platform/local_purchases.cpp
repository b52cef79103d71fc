/*
 * Runs a shop whose results wait in a queue until BeginFrame hands them to the listener, so a
 * request never calls the listener back directly. Initialize starts a timer; when it runs out,
 * Start queues the outcome and the purchases left over from earlier runs. InitiatePurchase opens a
 * confirmation screen, and Answer writes an approval to the pending file before queueing its
 * delivery. The entry leaves the file once the listener answers anything but Pending. The queue
 * lives in memory alone, so the file is what carries an approval over a restart.
 */
#include "platform/local_purchases.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "engine/core/json_read.h"
#include "engine/log.h"
#include "engine/text.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "platform/data_dir.h"
#include "platform/files.h"

namespace gb {

namespace {

const TextId kBuyQuestion{"Buy {product} for {price}?"};

constexpr const char* kScreenTemplate = "store/purchase_confirm";
constexpr const char* kQuestionPath = "Panel/Question";
constexpr const char* kPendingFile = "purchases.pending.json";
// 1 << 20 is 1048576 bytes. A larger file comes back as TooLarge, and unfinished() then treats it
// like a damaged one.
constexpr std::size_t kMaxPendingBytes = 1 << 20;

}  // namespace

// The callback is taken out before it is called, so a second press finds nothing to call. It also
// runs from a local copy, since Answer goes on to destroy the object this component sits on.
void PurchaseConfirm::ConfirmPurchase() {
  if (auto call = std::exchange(answer, nullptr))
    call(true);
}

// Shares the one callback with ConfirmPurchase: whichever button comes first decides, and the
// other then does nothing.
void PurchaseConfirm::CancelPurchase() {
  if (auto call = std::exchange(answer, nullptr))
    call(false);
}

GB_REFLECT(PurchaseConfirm) {
  gb::Reflect<PurchaseConfirm>("PurchaseConfirm")
      .Message("ConfirmPurchase", &PurchaseConfirm::ConfirmPurchase)
      .Message("CancelPurchase", &PurchaseConfirm::CancelPurchase);
}

LocalPurchases::LocalPurchases(World& world, PurchaseSettings settings)
    : m_settings(std::move(settings)), m_world(&world) {
  world.AddSystem(this);
  world.SetService<PurchaseService>(this);
}

// Unregisters from the world last seen by BeginFrame, which must therefore still exist here.
LocalPurchases::~LocalPurchases() {
  m_world->RemoveSystem(this);
  m_world->RemoveService<PurchaseService>(this);
}

std::filesystem::path LocalPurchases::PendingPath() {
  return DataDirectory() / kPendingFile;
}

void LocalPurchases::Initialize(Component& owner, PurchaseListener& listener,
                                const ConfigurationBuilder& configuration) {
  // Only the first call counts, even when that start failed, and the first listener stays in
  // place.
  if (m_state != State::Idle) {
    Log::Info("Local shop already started; a second initialisation is ignored");
    return;
  }
  SetListener(owner, listener);
  for (const ProductDefinition& def : configuration.products()) {
    // A product the settings do not offer is still added, but as unavailable, so buying it is
    // refused with ProductUnavailable and not treated as unknown here.
    Product product{def, {}, false, {}};
    // The loop does not stop at a match, so of two offers with the same id the later one sets
    // price and title.
    for (const PurchaseSettings::Offer& offer : m_settings.products)
      if (offer.id == def.id) {
        product.metadata = {offer.price, offer.title};
        product.availableToPurchase = true;
      }
    m_products.Add(std::move(product));
  }
  // Even a delay of 0 waits for the next BeginFrame, so the listener is not called from within
  // Initialize.
  m_state = State::Starting;
  m_untilReady = m_settings.initDelay;
}

// Deliver comes last, so a start or a cancellation found in this frame is also reported in it.
// With a delay of 0.5 and frames of 0.2 seconds, the time left goes 0.3, 0.1, -0.1 and the shop
// starts in the third frame.
void LocalPurchases::BeginFrame(World& world) {
  m_world = &world;
  if (m_state == State::Starting) {
    m_untilReady -= world.time().unscaledDeltaTime;
    if (m_untilReady <= 0)
      Start();
  }
  if (m_asking && !m_screen)
    Answer(false);  // a test or a tool removed the screen: nothing was approved
  Deliver();
}

void LocalPurchases::Start() {
  if (m_settings.failInitialization) {
    // The pending file is not read on this path, so unfinished purchases stay there for a later
    // start that succeeds.
    m_state = State::Failed;
    m_pending.push_back(Pending(Pending::InitFailed));
    return;
  }
  m_state = State::Ready;
  // Queued ahead of the old purchases, so the listener receives its controller before the first of
  // them arrives.
  m_pending.push_back(Pending(Pending::Initialized));
  // Purchases approved in an earlier run and never answered complete come again, as a real
  // shop delivers them again at start.
  for (const Unfinished& u : unfinished())
    m_pending.push_back(Pending(Pending::Deliver, u.product, u.transaction));
}

void LocalPurchases::InitiatePurchase(const Product& product) {
  // Results always come at a later frame, as a real shop's do.
  const std::string id = product.definition.id;
  // Availability and price come from the shop's own entry, not from the product passed in, which
  // the caller may have altered or kept from elsewhere.
  const Product* known = m_products.WithID(id);
  // The first reason that applies is the one reported, so an unknown product asked for before the
  // shop is ready gives PurchasingUnavailable.
  auto refuse = [&](PurchaseFailureReason reason) {
    m_pending.push_back(Pending(Pending::Failed, id, {}, reason));
  };
  if (m_state != State::Ready)
    refuse(PurchaseFailureReason::PurchasingUnavailable);
  else if (!known || !known->availableToPurchase)
    refuse(PurchaseFailureReason::ProductUnavailable);
  else if (m_asking)
    refuse(PurchaseFailureReason::ExistingPurchasePending);
  else if (m_settings.failPurchases)
    refuse(*m_settings.failPurchases);
  else
    OpenScreen(*known);
}

// Needs neither a listener nor a started shop: Deliver handles this kind before it looks for a
// listener.
void LocalPurchases::RestoreTransactions(std::function<void(bool)> done) {
  m_pending.push_back(
      Pending(Pending::Restored, {}, {}, PurchaseFailureReason::Unknown, std::move(done)));
}

void LocalPurchases::OpenScreen(const Product& product) {
  std::vector<LoadError> errors;
  Content* content = m_world ? m_world->content() : nullptr;
  const Template* tmpl = content ? content->FindTemplate(kScreenTemplate, errors) : nullptr;
  GameObject* root = tmpl ? m_world->Instantiate(tmpl, {}) : nullptr;
  // Each step passes a null on, so the one test below covers a missing world, content, template or
  // component.
  PurchaseConfirm* confirm = root ? root->GetComponent<PurchaseConfirm>() : nullptr;
  if (!confirm) {
    for (const LoadError& e : errors)
      Log::Error(e.ToString());
    Log::Error(std::string("Local shop: no confirmation screen (template ") + kScreenTemplate +
               " with a PurchaseConfirm); the purchase cannot be approved");
    // The template may exist without the component; its object must not stay on screen with no way
    // to answer it.
    if (root)
      m_world->Destroy(*root);
    m_pending.push_back(Pending(Pending::Failed, product.definition.id, {},
                                PurchaseFailureReason::PurchasingUnavailable));
    return;
  }
  m_world->KeepOnLoad(*root);
  // A screen without this text still opens and can be answered, just without the question filled
  // in.
  if (GameObject* q = root->Find(kQuestionPath); q && q->GetComponent<UiText>())
    q->GetComponent<UiText>()->text =
        Tr(*m_world, kBuyQuestion,
           {{"product", Tr(*m_world, product.metadata.localizedTitle)},
            {"price", product.metadata.localizedPriceString}});
  confirm->answer = [this](bool yes) { Answer(yes); };
  m_screen = root;
  // Set together with the screen and after the failure exit, because BeginFrame takes a question
  // without a screen for a refusal.
  m_asking = product.definition.id;
}

void LocalPurchases::CloseScreen() {
  if (GameObject* s = m_screen.get(); s && m_world)
    m_world->Destroy(*s);
  m_screen.reset();
}

void LocalPurchases::Answer(bool confirmed) {
  // Copied before the reset, which would destroy it. With the question cleared first, BeginFrame
  // cannot answer the same one a second time.
  const std::string product = m_asking.value_or("");
  m_asking.reset();
  CloseScreen();
  if (!confirmed) {
    m_pending.push_back(
        Pending(Pending::Failed, product, {}, PurchaseFailureReason::UserCancelled));
    return;
  }
  // The approval is on disk before the game hears of it: a game killed now gets the purchase
  // again at its next start.
  const std::string transaction = NewTransactionId();
  // The file is rewritten as a whole, so the earlier entries are read back first; appending keeps
  // the oldest in front.
  std::vector<Unfinished> list = unfinished();
  list.push_back({transaction, product});
  if (!WriteUnfinished(list)) {
    // A shop that cannot keep an approval does not take the money: nothing is bought, and
    // nothing can be lost by a save that fails after it.
    Log::Error("Local shop: could not keep purchase " + transaction + " in " +
               PendingPath().string() + "; it is not made");
    m_pending.push_back(
        Pending(Pending::Failed, product, {}, PurchaseFailureReason::PurchasingUnavailable));
    return;
  }
  m_pending.push_back(Pending(Pending::Deliver, product, transaction));
}

// The counter tells apart two ids made in the same millisecond, such as "local-1500-1" and
// "local-1500-2". It starts again with each shop object, where the time keeps the ids apart.
std::string LocalPurchases::NewTransactionId() {
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  return "local-" + std::to_string(now.count()) + "-" + std::to_string(++m_transactions);
}

void LocalPurchases::Deliver() {
  // Listeners may start a purchase from inside a callback, which can add to the queue. Taking the
  // old queue out keeps this loop valid and leaves new results for the next frame.
  auto pending = std::exchange(m_pending, {});
  for (const Pending& p : pending) {
    if (p.kind == Pending::Restored) {
      if (p.done)
        p.done(true);
      continue;
    }
    // Asked for again at each entry, since an earlier callback may have changed it. Without a
    // listener other results are dropped, but an approved purchase is still in the file.
    PurchaseListener* l = listener();
    if (!l) {
      if (p.kind == Pending::Deliver)
        Log::Warning("Local shop: nobody listens; purchase " + p.transaction + " stays pending");
      continue;
    }
    switch (p.kind) {
      case Pending::Initialized:
        l->OnInitialized(*this, *this);
        break;
      case Pending::InitFailed:
        // The setting holds a value here, because Start queues this kind only when it does.
        l->OnInitializeFailed(*m_settings.failInitialization);
        break;
      case Pending::Deliver:
        DeliverPurchase(p);
        break;
      case Pending::Failed: {
        const Product* known = m_products.WithID(p.product);
        // An id may be missing from the catalogue, for instance when a purchase from an earlier
        // run is no longer configured. The listener then gets an unavailable product that carries
        // just the id.
        Product product = known ? *known : Product{{p.product, p.product}, {}, false, {}};
        l->OnPurchaseFailed(product, p.reason);
        break;
      }
      case Pending::Restored:
        break;
    }
  }
}

void LocalPurchases::DeliverPurchase(const Pending& p) {
  const Product* known = m_products.WithID(p.product);
  Product product = known ? *known : Product{{p.product, p.product}, {}, false, {}};
  // Set on the copy, so the catalogue entry keeps no trace of a single purchase.
  product.transactionID = p.transaction;
  PurchaseListener* l = listener();
  if (!l)
    return;
  // The entry is left in the file and not queued again, so this run does not ask about it a second
  // time.
  if (l->ProcessPurchase(PurchaseEventArgs{product}) == PurchaseProcessingResult::Pending) {
    Log::Info("Local shop: purchase " + p.transaction + " of " + p.product +
              " stays pending and comes again at the next start");
    return;
  }
  // Read afresh after the listener has run. Removal goes by transaction, so another purchase of
  // the same product stays. If the write fails, the old file remains and this transaction is
  // delivered again at the next start.
  std::vector<Unfinished> list = unfinished();
  std::erase_if(list, [&](const Unfinished& u) { return u.transaction == p.transaction; });
  if (!WriteUnfinished(list))
    Log::Error("Local shop: could not mark purchase " + p.transaction + " complete in " +
               PendingPath().string());
}

// There are three outcomes: no list with an error, a list with an error when some entries were
// bad, and a list with the error untouched. The caller must therefore pass in an empty error to
// tell the last two apart.
std::optional<std::vector<LocalPurchases::Unfinished>> LocalPurchases::ParseUnfinished(
    std::string_view text, std::string& error) {
  const std::optional<Json> j = ParseJson(text, error);
  if (!j)
    return std::nullopt;
  // end() also stands for "not an object", so the test below needs no separate case for it.
  const auto version = j->is_object() ? j->find("version") : j->end();
  const auto purchases = j->is_object() ? j->find("purchases") : j->end();
  if (version == j->end() || !version->is_number_integer() || *version != kContentVersion ||
      purchases == j->end() || !purchases->is_array()) {
    error = "expected {\"version\": 1, \"purchases\": [...]}";
    return std::nullopt;
  }
  // Of three entries where two share a transaction and one has no id, the list keeps one and the
  // error counts 1. For a repeated transaction the first product listed wins.
  std::vector<Unfinished> list;
  int bad = 0;
  for (const Json& entry : *purchases) {
    const auto transaction = entry.is_object() ? entry.find("transaction") : entry.end();
    const auto product = entry.is_object() ? entry.find("product") : entry.end();
    // Without a transaction id a purchase cannot be told from another: it is no entry.
    if (transaction == entry.end() || product == entry.end() || !transaction->is_string() ||
        !product->is_string() || transaction->get_ref<const std::string&>().empty()) {
      ++bad;
      continue;
    }
    // A transaction is one purchase however often it is listed.
    if (std::none_of(list.begin(), list.end(),
                     [&](const Unfinished& u) { return u.transaction == *transaction; }))
      list.push_back({transaction->get<std::string>(), product->get<std::string>()});
  }
  if (bad > 0)
    error = std::to_string(bad) +
            " entries are not {\"transaction\": \"...\", \"product\": " + "\"...\"}";
  return list;
}

// Although const, this can change the disk: a damaged file is moved aside and its good entries are
// written back.
std::vector<LocalPurchases::Unfinished> LocalPurchases::unfinished() const {
  const std::filesystem::path path = PendingPath();
  FileBytes file = ReadFile(path, kMaxPendingBytes);
  // The normal state before the first approval, so it is neither logged nor treated as damage.
  if (file.status == ReadFileStatus::NotFound)
    return {};
  std::string error = file.error;
  std::optional<std::vector<Unfinished>> list;
  if (file.status == ReadFileStatus::Ok) {
    error.clear();
    list = ParseUnfinished(
        std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()),
        error);
  }
  // An error alongside a list means that part of it was readable, which is reason enough to keep
  // the original.
  if (!list || !error.empty()) {
    // Kept aside under a name of its own, so the next purchase written does not destroy what
    // it may still hold, nor a second damaged list the first; the good entries stay pending.
    std::string moveError;
    const auto aside = KeepAside(path, moveError);
    Log::Error("Local shop: " + path.string() + " is not a list of purchases (" + error + "); " +
               (aside ? "kept it as " + aside->string() : "it stays as it is (" + moveError + ")"));
    // Written back only after the move succeeded; otherwise this would overwrite the damaged
    // original. The fresh file then parses cleanly, so the next call does not move it again.
    if (aside && list && !list->empty())
      WriteUnfinished(*list);
  }
  return list.value_or(std::vector<Unfinished>{});
}

// Replaces the whole file. An empty list is written as an empty array and the file is not deleted.
// The version written is the same constant ParseUnfinished demands.
bool LocalPurchases::WriteUnfinished(const std::vector<Unfinished>& list) const {
  Json purchases = Json::array();
  for (const Unfinished& u : list)
    purchases.push_back({{"transaction", u.transaction}, {"product", u.product}});
  const std::string text = Json{{"version", kContentVersion}, {"purchases", purchases}}.dump(2);
  std::string error;
  const bool ok = WriteFileAtomic(
      PendingPath(), std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
      &error);
  if (!ok)
    Log::Error("Local shop: " + error);
  return ok;
}

}  // namespace gb
