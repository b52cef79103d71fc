/*
 * Follows a moonstone purchase from the buy call through the local shop's confirmation screen to
 * the credited and saved balance, including refusals, failures and restarts. The steps need frames
 * between them: one after buying brings up the screen, and one after confirming delivers the
 * purchase. A kill is acted out by resetting the static player values and the static shop
 * connection and then opening the shop again, while the data folder stays as it was. What survives
 * is therefore exactly what had been written to disk.
 */
#include "store/moon_stone_purchase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "progress/save_system.h"
#include "store/store_fixture.h"

namespace {

using gbtest::StoreTest;

class MoonStones : public StoreTest {
 protected:
  /// A run of the game whose menu is open and whose shop has started.
  StoreHeroes& OpenShop(gb::PurchaseSettings settings = gbtest::ShopSettings(),
                        gb::PlatformInfo platform = {gb::PlatformKind::Other, "Linux"}) {
    Start(std::move(settings), std::move(platform));
    StoreHeroes& store = OpenMenu();
    // Longer than the 1 s initDelay in ShopSettings, so the shop has started, or has reported its
    // failure, when this returns.
    Run(3.1f);
    return store;
  }
  // Needs a frame after the purchase call, since the screen is not there before. A failed ASSERT
  // leaves only this helper, not the test that called it.
  void Confirm() {
    ASSERT_NE(shop().screen(), nullptr);
    shop().screen()->SendMessage("ConfirmPurchase");
  }
  // Reads the save from disk, not the live Player value, and falls back to a default PlayerData
  // when nothing can be loaded.
  int SavedMoonstones() { return SaveSystem::LoadPlayer().value_or(PlayerData{}).moonstone; }
};

TEST_F(MoonStones, BuyingBeforeTheShopHasStartedStartsNothing) {
  Start();
  StoreHeroes& store = OpenMenu();
  // One frame is about 0.017 s, far less than the shop's start delay of 1 s.
  Run(kFrame);
  gb::LogCapture log;
  store.purchase100MSButton();
  EXPECT_EQ(log.Count("BuyProductID FAIL. Not initialized."), 1);
  Run(kFrame);
  EXPECT_EQ(shop().screen(), nullptr);
  EXPECT_EQ(Purchases().GetItemPrice("moonstone100"), "");
}

TEST_F(MoonStones, AProductThatIsNotSoldOrDiffersInLetterCaseIsRefused) {
  OpenShop();
  gb::LogCapture log;
  // Each id is refused within the call, before any frame. The frame run afterwards shows that no
  // screen opens late either.
  for (const char* id : {"moonstone1000", "MoonStone100", ""})
    Purchases().BuyProductID(id);
  EXPECT_EQ(log.Count("BuyProductID: FAIL. Not purchasing product, either is not found or is not "
                      "available for purchase"),
            3);
  Run(kFrame);
  EXPECT_EQ(shop().screen(), nullptr);
}

TEST_F(MoonStones, AConfirmedPurchaseIsCreditedOnceSavedAtOnceAndThanked) {
  OpenShop();
  // A balance other than the usual starting 10, so that 3 + 500 = 503 can only come from adding to
  // the current value.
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
  // Another second of frames shows that the delivery is not repeated.
  Run(1);
  EXPECT_EQ(Player::moonstone, 503);
}

TEST_F(MoonStones, APurchaseCreditedWithNoBoardInTheSceneStandsWithoutAThankYou) {
  OpenShop();
  Purchases().Buy100MoonStone();
  Run(kFrame);
  Confirm();
  game->world.Destroy(Board().gameObject());
  // Carries out the removal now, so the board is already gone in the frame that delivers the
  // purchase.
  game->world.FlushDestroys();
  gb::LogCapture log;
  Run(kFrame);
  EXPECT_EQ(Player::moonstone, 110);
  EXPECT_EQ(log.Count("Mesage Board should play ThankYou"), 0);
}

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
  // Compared with the balance at this point, not with a fixed number, as a run of the game has
  // already gone before.
  const int before = Player::moonstone;
  Purchases().Buy500MoonStone();
  // With failPurchases set there is no screen to answer; the refusal arrives within this frame.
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
  // The capture starts before OpenShop because the failure is logged while the shop starts.
  gb::LogCapture log;
  OpenShop(failing);
  EXPECT_EQ(log.Count("OnInitializeFailed InitializationFailureReason:AppNotKnown"), 1);
  Purchases().Buy100MoonStone();
  EXPECT_EQ(log.Count("BuyProductID FAIL. Not initialized."), 1);
}

TEST_F(MoonStones, AnUnrecognisedDeliveryIsAnsweredCompleteWithoutCredit) {
  OpenShop();
  gb::LogCapture log;
  // Handed straight to ProcessPurchase, past the shop, whose own check would have refused the id
  // for its letter case.
  gb::Product stray{{"MoonStone100", "MoonStone100"}, {}, true, "t-1"};
  // Complete even though nothing is credited: a purchase left pending is delivered again at the
  // next start.
  EXPECT_EQ(Purchases().ProcessPurchase({stray}), gb::PurchaseProcessingResult::Complete);
  EXPECT_EQ(log.Count("ProcessPurchase: FAIL. Unrecognized product: 'MoonStone100'"), 1);
  EXPECT_EQ(Player::moonstone, 10);
}

TEST_F(MoonStones, APurchaseApprovedJustBeforeAKillIsCreditedExactlyOnceAtTheNextStart) {
  OpenShop();
  Purchases().Buy100MoonStone();
  Run(kFrame);
  Confirm();
  ASSERT_EQ(shop().unfinished().size(), 1u) << "the approval is kept before the game hears of it";
  // Killed before the delivery reached the game: the moonstones are nowhere yet.
  Player::ResetRun();
  // The connection is static and would outlive the destroyed game, which a killed process would
  // not allow.
  MoonStonePurchase::ResetConnection();
  // The unfinished purchase is delivered while the shop starts, so the capture has to be in place
  // first.
  gb::LogCapture log;
  OpenShop();
  EXPECT_EQ(log.Count("ProcessPurchase: PASS. Product: 'moonstone100'"), 1);
  EXPECT_EQ(Player::moonstone, 110);
  EXPECT_EQ(SavedMoonstones(), 110);
  EXPECT_TRUE(shop().unfinished().empty());

  Player::ResetRun();
  MoonStonePurchase::ResetConnection();
  OpenShop();
  // The 110 now comes from the save; a second delivery would make it 210.
  EXPECT_EQ(Player::moonstone, 110) << "a third start delivers nothing again";
}

TEST_F(MoonStones, ADeliveryAlreadySavedBeforeAKillIsNotCreditedAgain) {
  OpenShop();
  Purchases().Buy100MoonStone();
  Run(kFrame);
  Confirm();
  // A copy taken before the delivery, because the shop's list is empty afterwards and the
  // transaction id is needed below.
  const auto approved = shop().unfinished();
  Run(kFrame);
  ASSERT_EQ(SavedMoonstones(), 110);
  // Killed after the save but before the shop heard "complete": it still holds the purchase.
  game.reset();
  // Puts the purchase back on the shop's list by hand under its original transaction id, so the
  // game meets a delivery it has already credited. Crediting it again would give 210.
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
  // A static switch that blocks saving for the one frame in which the purchase is delivered. It is
  // cleared before any assertion, so a failed check cannot leave it set for later tests.
  Data2Save::savingBlocked = true;
  gb::LogCapture log;
  Run(kFrame);
  Data2Save::savingBlocked = false;
  // Still the starting balance: moonstones that could not be saved are not kept in memory either,
  // or the next delivery would pay them twice.
  EXPECT_EQ(Player::moonstone, 10);
  EXPECT_TRUE(log.Contains("stays pending"));
  ASSERT_EQ(shop().unfinished().size(), 1u);
  EXPECT_EQ(shop().unfinished().front().product, "moonstone100");

  Player::ResetRun();
  MoonStonePurchase::ResetConnection();
  OpenShop();
  EXPECT_EQ(Player::moonstone, 110) << "delivered again at the next start";
  EXPECT_TRUE(shop().unfinished().empty());
}

TEST_F(MoonStones, ADamagedListOfUnfinishedPurchasesIsKeptAsideNotOverwritten) {
  // Written before the shop exists, so the shop finds it at its start. The temporary stream closes
  // the file at the end of this statement.
  std::ofstream(gb::LocalPurchases::PendingPath()) << "{ not json";
  gb::LogCapture log;
  OpenShop();
  EXPECT_TRUE(log.Contains("is not a list of purchases"));
  EXPECT_TRUE(std::filesystem::exists(gb::LocalPurchases::PendingPath().string() + ".damaged"));
  Purchases().Buy100MoonStone();
  Run(kFrame);
  Confirm();
  Run(kFrame);
  EXPECT_EQ(Player::moonstone, 110) << "the shop goes on selling";
}

TEST_F(MoonStones, RestoreRunsOnAnApplePlatformOnly) {
  gb::LogCapture log;
  Start();
  OpenMenu();
  // No frame has run, so the shop has not started. The message shows that this is checked before
  // the platform, which would be refused too.
  Purchases().RestorePurchases();
  EXPECT_EQ(log.Count("RestorePurchases FAIL. Not initialized."), 1);

  OpenShop(gbtest::ShopSettings(), {gb::PlatformKind::Other, "Linux"});
  Purchases().RestorePurchases();
  EXPECT_EQ(log.Count("RestorePurchases FAIL. Not supported on this platform. Current = Linux"), 1);

  MoonStonePurchase::ResetConnection();
  OpenShop(gbtest::ShopSettings(), gb::PlatformInfo("ApplePhone"));
  Purchases().RestorePurchases();
  EXPECT_EQ(log.Count("RestorePurchases started ..."), 1);
  // The outcome of the restore is reported a frame after the request.
  Run(kFrame);
  EXPECT_EQ(log.Count("RestorePurchases continuing: True. If no further messages, no purchases "
                      "available to restore."),
            1);
}

TEST_F(MoonStones, ASecondInstanceSharesTheConnectionAndDoesNotStartTheShopAgain) {
  OpenShop();
  gb::LogCapture log;
  // The new component makes no start of its own, yet it can answer with a price: the connection
  // belongs to the class and not to one instance.
  game->world.CreateObject("Another").AddComponent<MoonStonePurchase>();
  Run(kFrame);
  EXPECT_FALSE(log.Contains("already started"));
  EXPECT_EQ(
      game->world.Find("Another")->GetComponent<MoonStonePurchase>()->GetItemPrice("moonstone500"),
      "$3.99");
}

}  // namespace
