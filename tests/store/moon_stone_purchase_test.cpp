/*
 * Checks that a moonstone purchase is credited exactly once, through refusals, cancellations,
 * failed saves, kills and damaged files. A purchase goes from the Buy call to a confirmation
 * screen on a later frame, then to an approval kept on disk, and on a following frame to the
 * credit, the save and the shop's completion. The tests stop that path at a chosen point, start
 * the game again on the same data folder, and compare the balance in memory with the saved one.
 * Player and the shop connection outlive a game object, so a simulated new process has to reset
 * them by hand.
 */
#include "store/moon_stone_purchase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "progress/purchase_journal.h"
#include "progress/save_system.h"
#include "store/store_fixture.h"

namespace {

using gbtest::StoreTest;

// An empty data folder starts the player with 10 moonstones, which is where sums such as 10 + 100
// = 110 below come from.
class MoonStones : public StoreTest {
 protected:
  /// A run of the game whose menu is open and whose shop has started.
  StoreHeroes& OpenShop(gb::PurchaseSettings settings = gbtest::ShopSettings(),
                        gb::PlatformInfo platform = {gb::PlatformKind::Other, "Linux"}) {
    Start(std::move(settings), std::move(platform));
    StoreHeroes& store = OpenMenu();
    // The shop is not ready on the first frame after the menu opens, so enough time is run here
    // for it to start.
    Run(3.1f);
    return store;
  }
  // Needs a frame to have run since the Buy call, because the screen is not there before. The
  // assertion leaves only this helper, not the calling test. Confirming approves the purchase; the
  // delivery takes another frame.
  void Confirm() {
    ASSERT_NE(shop().screen(), nullptr);
    shop().screen()->SendMessage("ConfirmPurchase");
  }
  // Reads the save from disk, so it tells a stored credit from one held only in Player.
  int SavedMoonstones() { return SaveSystem::LoadPlayer().value_or(PlayerData{}).moonstone; }
  /// Files kept aside as "<name>.damaged-<time>[-N]".
  int KeptAside(const std::string& name) const {
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
      kept += entry.path().filename().string().starts_with(name + ".damaged-");
    return kept;
  }
  // Looks for the mark anywhere in the name, unlike the search by prefix above.
  int Temporaries() const {
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
      found += entry.path().filename().string().find(".tmp-") != std::string::npos;
    return found;
  }
  /// The next start of the game after this one was killed or closed: what the start does
  /// (temporaries of the killed run removed), then the menu and the shop.
  void Restart() {
    // The order matters. The old game goes while a fault hook may still be set, so a killed run
    // cannot write on its way out; the hook is then cleared so that the new run can. The age limit
    // of "now" takes in every temporary written before this moment.
    game.reset();
    gb::SetFileFaultHook(nullptr);
    Player::ResetRun();
    MoonStonePurchase::ResetConnection();
    gb::RemoveTemporariesOlderThan(folder.path(), std::filesystem::file_time_type::clock::now());
    OpenShop();
    Run(0.5f);
  }
};

// Runs a single frame instead of going through OpenShop, so the shop is still starting. The press
// is refused in the log, no screen follows, and the price reads as empty text.
TEST_F(MoonStones, BuyingBeforeTheShopHasStartedStartsNothing) {
  Start();
  StoreHeroes& store = OpenMenu();
  Run(kFrame);
  gb::LogCapture log;
  store.purchase100MSButton();
  EXPECT_EQ(log.Count("BuyProductID FAIL. Not initialized."), 1);
  Run(kFrame);
  EXPECT_EQ(shop().screen(), nullptr);
  EXPECT_EQ(Purchases().GetItemPrice("moonstone100"), "");
}

// Ids have to match exactly: "moonstone1000" merely begins with a sold id, and "MoonStone100"
// differs only in its capitals.
TEST_F(MoonStones, AProductThatIsNotSoldOrDiffersInLetterCaseIsRefused) {
  OpenShop();
  gb::LogCapture log;
  for (const char* id : {"moonstone1000", "MoonStone100", ""})
    Purchases().BuyProductID(id);
  EXPECT_EQ(log.Count("BuyProductID: FAIL. Not purchasing product, either is not found or is not "
                      "available for purchase"),
            3);
  Run(kFrame);
  EXPECT_EQ(shop().screen(), nullptr);
}

// Follows one purchase from the button to the save. The balance is set to 3, so the delivery must
// give 3 + 500 = 503 both in memory and on disk within the same frame.
TEST_F(MoonStones, AConfirmedPurchaseIsCreditedOnceSavedAtOnceAndThanked) {
  OpenShop();
  Player::moonstone = 3;
  gb::LogCapture log;
  Button("StoreWindow/Cards/Moonstones500/Buy").Click();
  EXPECT_EQ(log.Count("Purchasing product asychronously: 'moonstone500'"), 1);
  Run(kFrame);
  EXPECT_EQ(Label("LocalPurchase/Panel/Question").text, "Buy 500 moonstones for $3.99?");
  Confirm();
  EXPECT_EQ(Player::moonstone, 3) << "the shop delivers at a later frame";
  Run(kFrame);
  EXPECT_EQ(log.Count("ProcessPurchase: PASS. Product: 'moonstone500'"), 1);
  EXPECT_EQ(Player::moonstone, 503);
  EXPECT_EQ(SavedMoonstones(), 503) << "saved at once, not 3 s later";
  EXPECT_EQ(log.Count("Mesage Board should play ThankYou"), 1);
  EXPECT_TRUE(shop().unfinished().empty());
  // Another second of frames would show a second delivery of the same purchase.
  Run(1);
  EXPECT_EQ(Player::moonstone, 503);
}

TEST_F(MoonStones, APurchaseCreditedWithNoBoardInTheSceneStandsWithoutAThankYou) {
  OpenShop();
  Purchases().Buy100MoonStone();
  Run(kFrame);
  Confirm();
  // The board is taken away between the approval and the frame that delivers. The flush carries
  // out the deferred destruction now, so that frame finds no board.
  game->world.Destroy(Board().gameObject());
  game->world.FlushDestroys();
  gb::LogCapture log;
  Run(kFrame);
  EXPECT_EQ(Player::moonstone, 110);
  EXPECT_EQ(log.Count("Mesage Board should play ThankYou"), 0);
}

// Covers two ways to fail: the player cancels on the screen, and then, in a second run, the shop
// declines by itself without showing a screen.
TEST_F(MoonStones, ACancelledOrFailedPurchaseIsLoggedWithItsReasonAndCreditsNothing) {
  OpenShop();
  gb::LogCapture log;
  Purchases().Buy100MoonStone();
  Run(kFrame);
  shop().screen()->SendMessage("CancelPurchase");
  Run(kFrame);
  EXPECT_EQ(log.Count("OnPurchaseFailed: FAIL. Product: 'moonstone100', PurchaseFailureReason: "
                      "UserCancelled"),
            1);

  gb::PurchaseSettings declining = gbtest::ShopSettings();
  declining.failPurchases = gb::PurchaseFailureReason::PaymentDeclined;
  OpenShop(declining);
  // The balance is read after the second start, so the comparison covers the declined purchase
  // alone.
  const int before = Player::moonstone;
  Purchases().Buy500MoonStone();
  Run(kFrame);
  EXPECT_EQ(shop().screen(), nullptr);
  EXPECT_EQ(log.Count("OnPurchaseFailed: FAIL. Product: 'moonstone500', PurchaseFailureReason: "
                      "PaymentDeclined"),
            1);
  EXPECT_EQ(Player::moonstone, before);
}

TEST_F(MoonStones, AFailedStartIsLoggedWithItsReasonAndPurchasesStayRefused) {
  gb::PurchaseSettings failing = gbtest::ShopSettings();
  failing.failInitialization = gb::InitializationFailureReason::AppNotKnown;
  // Capturing begins before the shop opens, because the failure is logged during the start.
  gb::LogCapture log;
  OpenShop(failing);
  EXPECT_EQ(log.Count("OnInitializeFailed InitializationFailureReason:AppNotKnown"), 1);
  Purchases().Buy100MoonStone();
  EXPECT_EQ(log.Count("BuyProductID FAIL. Not initialized."), 1);
}

// Hands the delivery straight to ProcessPurchase, since the shop itself refuses to sell such an
// id. The answer is Complete although nothing is credited; otherwise the shop would keep the
// purchase and deliver it again at later starts.
TEST_F(MoonStones, AnUnrecognisedDeliveryIsAnsweredCompleteWithoutCredit) {
  OpenShop();
  gb::LogCapture log;
  gb::Product stray{{"MoonStone100", "MoonStone100"}, {}, true, "t-1"};
  EXPECT_EQ(Purchases().ProcessPurchase({stray}), gb::PurchaseProcessingResult::Complete);
  EXPECT_EQ(log.Count("ProcessPurchase: FAIL. Unrecognized product: 'MoonStone100'"), 1);
  EXPECT_EQ(Player::moonstone, 10);
}

TEST_F(MoonStones, APurchaseApprovedJustBeforeAKillIsCreditedExactlyOnceAtTheNextStart) {
  OpenShop();
  Purchases().Buy100MoonStone();
  Run(kFrame);
  Confirm();
  // No frame has run since the confirmation, so the approval is recorded but nothing has been
  // credited yet.
  ASSERT_EQ(shop().unfinished().size(), 1u) << "the approval is kept before the game hears of it";
  // Killed before the delivery reached the game: the moonstones are nowhere yet.
  Player::ResetRun();
  MoonStonePurchase::ResetConnection();
  gb::LogCapture log;
  OpenShop();
  EXPECT_EQ(log.Count("ProcessPurchase: PASS. Product: 'moonstone100'"), 1);
  EXPECT_EQ(Player::moonstone, 110);
  EXPECT_EQ(SavedMoonstones(), 110);
  EXPECT_TRUE(shop().unfinished().empty());

  // The second start completed the purchase, so this one has nothing left to deliver and the
  // balance stays at 110.
  Player::ResetRun();
  MoonStonePurchase::ResetConnection();
  OpenShop();
  EXPECT_EQ(Player::moonstone, 110) << "a third start delivers nothing again";
}

// Covers the gap between the save and the shop's completion, where the shop still holds a purchase
// that the player already has. The journal of credited transactions must recognise it by its id.
TEST_F(MoonStones, ADeliveryAlreadySavedBeforeAKillIsNotCreditedAgain) {
  OpenShop();
  Purchases().Buy100MoonStone();
  Run(kFrame);
  Confirm();
  // A copy taken before the delivery, because the list is empty once the purchase completes and
  // the transaction id is needed after the game is gone.
  const auto approved = shop().unfinished();
  Run(kFrame);
  ASSERT_EQ(SavedMoonstones(), 110);
  // Killed after the save but before the shop heard "complete": it still holds the purchase.
  game.reset();
  // Puts the purchase back on the shop's list under its real transaction id, as if the completion
  // had never been written. The game was closed first so that it cannot change the file
  // afterwards.
  const std::string text = R"({"version": 1, "purchases": [{"transaction": ")" +
                           approved.front().transaction + R"(", "product": "moonstone100"}]})";
  std::ofstream(gb::LocalPurchases::PendingPath()) << text;
  Player::ResetRun();
  MoonStonePurchase::ResetConnection();
  gb::LogCapture log;
  OpenShop();
  EXPECT_EQ(Player::moonstone, 110);
  EXPECT_TRUE(log.Contains("was credited before"));
  EXPECT_TRUE(shop().unfinished().empty());
}

TEST_F(MoonStones, AFailedSaveLeavesThePurchasePendingAndUncredited) {
  OpenShop();
  Purchases().Buy100MoonStone();
  Run(kFrame);
  Confirm();
  // Blocked only after the confirmation and for a single frame: the approval is already kept, the
  // save at delivery fails, and the next start can save again.
  Data2Save::savingBlocked = true;
  gb::LogCapture log;
  Run(kFrame);
  Data2Save::savingBlocked = false;
  EXPECT_EQ(Player::moonstone, 10);
  EXPECT_TRUE(log.Contains("stays pending"));
  // The purchase has to stay on the shop's list, as that is what brings it back at the next start.
  ASSERT_EQ(shop().unfinished().size(), 1u);
  EXPECT_EQ(shop().unfinished().front().product, "moonstone100");

  Player::ResetRun();
  MoonStonePurchase::ResetConnection();
  OpenShop();
  EXPECT_EQ(Player::moonstone, 110) << "delivered again at the next start";
  EXPECT_TRUE(shop().unfinished().empty());
}

TEST_F(MoonStones, ADamagedListOfUnfinishedPurchasesIsKeptAsideNotOverwritten) {
  // Written before the shop opens, because the list is read at the start. The temporary stream
  // closes at the end of the statement, so the text is complete by then.
  std::ofstream(gb::LocalPurchases::PendingPath()) << "{ not json";
  gb::LogCapture log;
  OpenShop();
  EXPECT_TRUE(log.Contains("is not a list of purchases"));
  EXPECT_EQ(KeptAside("purchases.pending.json"), 1);
  Purchases().Buy100MoonStone();
  Run(kFrame);
  Confirm();
  Run(kFrame);
  EXPECT_EQ(Player::moonstone, 110) << "the shop goes on selling";
}

// One log spans three runs, and each expects a different answer: the shop not started, a platform
// without restore, and an Apple platform where the restore goes ahead and reports its result a
// frame later.
TEST_F(MoonStones, RestoreRunsOnAnApplePlatformOnly) {
  gb::LogCapture log;
  Start();
  OpenMenu();
  Purchases().RestorePurchases();
  EXPECT_EQ(log.Count("RestorePurchases FAIL. Not initialized."), 1);

  OpenShop(gbtest::ShopSettings(), {gb::PlatformKind::Other, "Linux"});
  Purchases().RestorePurchases();
  EXPECT_EQ(log.Count("RestorePurchases FAIL. Not supported on this platform. Current = Linux"), 1);

  MoonStonePurchase::ResetConnection();
  OpenShop(gbtest::ShopSettings(), gb::PlatformInfo("ApplePhone"));
  Purchases().RestorePurchases();
  EXPECT_EQ(log.Count("RestorePurchases started ..."), 1);
  Run(kFrame);
  EXPECT_EQ(log.Count("RestorePurchases continuing: True. If no further messages, no purchases "
                      "available to restore."),
            1);
}

TEST_F(MoonStones, ASecondInstanceSharesTheConnectionAndDoesNotStartTheShopAgain) {
  OpenShop();
  gb::LogCapture log;
  // The second component must take over the running connection: it reads a price through it at
  // once, without starting the shop a second time.
  game->world.CreateObject("Another").AddComponent<MoonStonePurchase>();
  Run(kFrame);
  EXPECT_FALSE(log.Contains("already started"));
  EXPECT_EQ(
      game->world.Find("Another")->GetComponent<MoonStonePurchase>()->GetItemPrice("moonstone500"),
      "$3.99");
}

// Every file step of a purchase, from the approval to the shop's "complete", is in turn the
// moment the game is killed (that step and all after it never happen) or the one step that
// fails on a full disk. Whatever happens, after the next start the player has the purchase
// exactly once, or was told it failed and has nothing to pay for; the shop holds nothing.
TEST_F(MoonStones, APurchaseIsCreditedExactlyOnceWhateverFileStepAKillOrAFullDiskStrikes) {
  // The hook is set after the shop has opened and just before the confirmation, so step 0 is the
  // first file step of the approval and none of the start is counted.
  auto purchase = [&](std::function<bool(gb::FileStep, const std::filesystem::path&)> hook) {
    OpenShop();
    Purchases().Buy100MoonStone();
    Run(kFrame);
    gb::SetFileFaultHook(std::move(hook));
    Confirm();
    Run(0.5f);
  };
  int steps = 0;
  // A trial run in which each step is counted and allowed; its total sets the range of the loops
  // below.
  purchase([&](gb::FileStep, const std::filesystem::path&) { return ++steps, true; });
  gb::SetFileFaultHook(nullptr);
  ASSERT_EQ(Player::moonstone, 110);
  // A floor on the count, so that the loops cannot shrink to a few steps unnoticed.
  ASSERT_GE(steps, 30) << "approval, journal, backup, save, journal, completion";
  RecordProperty("fileSteps", steps);

  for (const bool kill : {true, false}) {
    for (int at = 0; at < steps; ++at) {
      SCOPED_TRACE((kill ? "killed at file step " : "full disk at file step ") +
                   std::to_string(at));
      // A first run on an empty data folder.
      game.reset();
      for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        std::filesystem::remove_all(entry.path());
      Player::ResetRun();
      MoonStonePurchase::ResetConnection();
      gb::LogCapture log;
      int step = 0;
      purchase([&](gb::FileStep, const std::filesystem::path&) {
        const int now = step++;
        // True lets the step happen. With at = 2 a kill allows steps 0 and 1 and stops all later
        // ones, while a full disk fails step 2 alone and lets step 3 go on.
        return kill ? now < at : now != at;
      });
      // If the approval itself cannot be kept, the purchase is refused and the player is told, so
      // 10 is the right balance; in any other case it has to reach 110. Both log messages must
      // agree on which case it was.
      const bool refused = log.Contains("it is not made");
      EXPECT_EQ(refused, log.Contains("PurchaseFailureReason: PurchasingUnavailable"));
      // Also clears the hook, which refers to variables of this loop pass.
      Restart();
      EXPECT_EQ(Player::moonstone, refused ? 10 : 110);
      EXPECT_EQ(SavedMoonstones(), refused ? 10 : 110);
      EXPECT_TRUE(shop().unfinished().empty());
      EXPECT_EQ(Temporaries(), 0);
      Restart();
      EXPECT_EQ(Player::moonstone, refused ? 10 : 110) << "and never again";
    }
  }
}

// The journal and its copy stand in for each other; no number of later purchases forgets one.
TEST_F(MoonStones, ALostOrDamagedJournalOrAManyPurchasesLaterDeliveryCreditsNothingTwice) {
  const char* const kDamage[] = {"remove", "damage", "old ids"};
  for (const char* damage : kDamage) {
    SCOPED_TRACE(damage);
    Restart();
    // A purchase saved, then a kill before the shop heard "complete": it comes again.
    Purchases().Buy100MoonStone();
    Run(kFrame);
    Confirm();
    Run(kFrame);
    // The folder is kept between rounds, so the balance is 110, 210 and then 310; the remainder
    // fits each of them.
    ASSERT_EQ(SavedMoonstones() % 100, 10);
    const int credited = SavedMoonstones();
    const std::string id = "local-redelivered";
    const std::string list = R"({"version": 1, "purchases": [{"transaction": ")" + id +
                             R"(", "product": "moonstone100"}]})";
    // The journal as if that transaction were the first of 300 credited ones.
    std::vector<PurchaseJournal::Entry> entries{{id, PurchaseJournal::State::Credited, {}, {}}};
    for (int i = 0; i < 299; ++i)
      entries.push_back({"other-" + std::to_string(i), PurchaseJournal::State::Credited, {}, {}});
    // Closed before the files are replaced, so that the running game cannot write over them.
    game.reset();
    std::ofstream(PurchaseJournal::Path()) << PurchaseJournal::Format(entries);
    std::ofstream(PurchaseJournal::CopyPath()) << PurchaseJournal::Format(entries);
    std::ofstream(gb::LocalPurchases::PendingPath()) << list;
    // The three cases are no file, text cut off in the middle, and a list of plain ids in place of
    // entries.
    if (std::string(damage) == "remove")
      std::filesystem::remove(PurchaseJournal::Path());
    else if (std::string(damage) == "damage")
      std::ofstream(PurchaseJournal::Path()) << R"({"version": 1, "transactions": [[[)";
    else
      std::ofstream(PurchaseJournal::Path())
          << R"({"version": 1, "transactions": [")" + id + R"("]})";
    gb::LogCapture log;
    Restart();
    EXPECT_EQ(Player::moonstone, credited);
    EXPECT_TRUE(log.Contains("was credited before"));
    EXPECT_TRUE(shop().unfinished().empty());
  }
  // Only the cut-off text is kept aside: the removed file leaves nothing to keep, and the list of
  // plain ids is accepted.
  EXPECT_EQ(KeptAside("purchases.credited.json"), 1);
}

// A row per kind of bad file the shop and the journal read at start: the game starts, the file
// is kept aside under a name of its own (a second never overwrites the first), and the shop
// goes on selling.
TEST_F(MoonStones, BadPurchaseFilesAreKeptAsideAndTheGameStartsAndSells) {
  // Properly balanced brackets, 150000 levels deep, which could exhaust the stack of code that
  // calls itself once per level.
  const std::string deep = std::string(150000, '[') + std::string(150000, ']');
  const struct {
    const char* file;
    std::string text;
    int delivered;  // good purchases in it, credited at the start
  } kCases[] = {
      {"purchases.pending.json", R"({"version": "1", "purchases": []})", 0},
      {"purchases.pending.json", "null", 0},
      {"purchases.pending.json", deep, 0},
      {"purchases.pending.json",
       R"({"version": 1, "purchases": [{"transaction": 5}, )"
       R"({"transaction": "t-good", "product": "moonstone100"}]})",
       1},
      {"purchases.pending.json",
       R"({"version": 1, "purchases": [{"transaction": "", "product": "moonstone100"},)"
       R"( {"transaction": "", "product": "moonstone100"}]})",
       0},
      {"purchases.credited.json", R"({"version": "1", "transactions": null})", 0},
      {"purchases.credited.json", "null", 0},
      {"purchases.credited.json", deep, 0},
      {"purchases.credited.json", R"({"version": 1, "transactions": [{"id": 5}]})", 0},
  };
  // The expected balance over all rows, as the folder is never emptied. Each row adds 100 for its
  // own sale, and the row with a good entry adds 100 more: it begins at 310, has 410 after the
  // start and 510 after the sale.
  int moonstones = 10;
  for (const auto& c : kCases) {
    // The text is cut to 60 characters because the nested rows are 300000 long.
    SCOPED_TRACE(std::string(c.file) + " holding " + c.text.substr(0, 60));
    game.reset();
    std::ofstream(folder / c.file) << c.text;
    Restart();
    moonstones += 100 * c.delivered;
    EXPECT_EQ(Player::moonstone, moonstones) << "only the good entries are credited";
    EXPECT_TRUE(shop().unfinished().empty());
    Purchases().Buy100MoonStone();
    Run(kFrame);
    Confirm();
    Run(kFrame);
    moonstones += 100;
    EXPECT_EQ(Player::moonstone, moonstones) << "and the shop goes on selling";
  }
  // One file per row, five for the shop and four for the journal. The row whose good entry is
  // credited counts as well, and a lower number would mean that one kept file had replaced
  // another.
  EXPECT_EQ(KeptAside("purchases.pending.json"), 5);
  EXPECT_EQ(KeptAside("purchases.credited.json"), 4);
}

}  // namespace
