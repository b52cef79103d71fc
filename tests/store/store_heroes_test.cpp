/*
 * These tests drive StoreHeroes through its open menu: a test starts the game, opens the menu,
 * sets the static Player amounts, lets time pass with Run, and then reads buttons, labels, the log
 * and the saved file. Most button states and texts are refreshed by the store's tick, so a change
 * to Player or to the adverts needs a Run before it is checked. Saves come about three seconds
 * after their cause, and opening the menu causes one too. Tests that count saves therefore let
 * that first one pass before they start capturing the log.
 */
#include "store/store_heroes.h"

#include <gtest/gtest.h>

#include "engine/random.h"
#include "progress/progress_limits.h"
#include "progress/save_system.h"
#include "store/store_fixture.h"

namespace {

using gbtest::StoreTest;

const std::string kCards = "StoreWindow/Cards/";

// The seconds are rounded to a whole number before they are split, so 59.6 becomes 60 and shows
// "1:0" instead of "0:60". The seconds are not padded: 65.2 gives "1:5". A half goes up (0.5 shows
// "0:1"), and a small negative rest shows as zero without a sign.
TEST(StoreCoolDown, ShowsMinutesAndSecondsWithTheWholeSecondsRoundedFirst) {
  struct Case {
    float seconds;
    const char* shown;
  };
  for (const Case& c : {Case{600, "10:0"}, Case{65.2f, "1:5"}, Case{0.4f, "0:0"}, Case{0.5f, "0:1"},
                        Case{59.4f, "0:59"}, Case{59.6f, "1:0"}, Case{119.7f, "2:0"},
                        Case{61.5f, "1:2"}, Case{-0.3f, "0:0"}})
    EXPECT_EQ(StoreHeroes::CoolDownText(c.seconds), c.shown) << c.seconds << " s";
}

TEST_F(StoreTest, TheAdvertButtonWorksOnlyWhileAnAdvertIsReadyAndNoCoolDownRuns) {
  Start();
  // The cool-down is a static flag on Player, so it must be cleared here for the missing advert to
  // be the one reason the button is off.
  Player::adButtonWaiting = false;
  StoreHeroes& store = OpenMenu();
  gb::UiButton& watch = Button(kCards + "Advert/Buy");
  Run(0.1f);
  EXPECT_FALSE(watch.interactable) << "no advert is ready yet";
  EXPECT_EQ(Label(kCards + "Advert/Hint").text, "Loading an advert...");

  ads().Ready();
  Run(0.1f);
  EXPECT_TRUE(store.adEnabled) << "readiness is followed every tick, not only at 3 s";
  EXPECT_TRUE(watch.interactable);

  Player::adButtonWaiting = true;
  Run(0.1f);
  EXPECT_FALSE(watch.interactable) << "the cool-down runs";
  Player::adButtonWaiting = false;
  Run(0.1f);
  EXPECT_TRUE(watch.interactable);
}

TEST_F(StoreTest, AnAdvertPaysItsGoldAndStartsTheCoolDownWhateverItsResult) {
  Start();
  Player::adButtonWaiting = false;
  OpenMenu();
  Player::playerLevel = 7;
  Player::gold = 5;
  Run(3.2f);  // past the menu's own save
  ads().Ready();
  // One tick lets the store notice the advert, which is what makes the button interactable for the
  // click below.
  Run(kFrame);
  gb::LogCapture log;
  Button(kCards + "Advert/Buy").Click();
  EXPECT_EQ(ads().shown, std::vector<std::string>{"rewardedVideo"});
  EXPECT_TRUE(Player::adButtonWaiting);
  Run(kFrame);
  EXPECT_EQ(Label(kCards + "Advert/Cooldown").text, "10:0");
  EXPECT_TRUE(game->world.Find(kCards + "Advert/Cooldown")->activeSelf());

  ads().Finish(gb::ShowResult::Finished);
  // The 5 gold in hand plus 70 paid at level 7. The level has to be set before the advert
  // finishes, as the reward depends on it.
  EXPECT_EQ(Player::gold, 75);
  EXPECT_EQ(log.Count("Mesage Board should play ThankYou"), 1);
  // A stale second result pays nothing.
  ads().Finish(gb::ShowResult::Finished);
  EXPECT_EQ(Player::gold, 75);
  // The save is due three seconds after the payment: none at 2.9 s, one at 3.1 s. The loaded file
  // then proves that the gold was already added when the save ran.
  Run(2.9f);
  EXPECT_EQ(log.Count("Save Progress called"), 0);
  Run(0.2f);
  EXPECT_EQ(log.Count("Save Progress called"), 1);
  EXPECT_EQ(SaveSystem::LoadPlayer()->gold, 75);
}

// Amounts are capped at kMaxAmount rather than overflowing: from kMax - 1, a pack's 50 medallions
// end at kMax. The highest level makes the advert's gold large enough to pass the cap as well.
TEST_F(StoreTest, RewardsAndPacksIntoAFullPurseStopAtTheMostAnAmountHolds) {
  constexpr int kMax = ProgressLimits::kMaxAmount;
  struct Case {
    const char* what;
    int before;  // the gold and every track's medallions in hand
    void (StoreHeroes::*press)();
  };
  const Case cases[] = {
      {"advert gold into a full purse", kMax, &StoreHeroes::RewardUser},
      {"advert gold into a nearly full purse", kMax - 1, &StoreHeroes::RewardUser},
      {"a small pack into full hands", kMax, &StoreHeroes::medallion01Button},
      {"a large pack into nearly full hands", kMax - 1, &StoreHeroes::Medallion02Button},
  };
  Start();
  StoreHeroes& store = OpenMenu();
  int* const tracks[] = {&Player::plasmaMedallionsInHand, &Player::defenseMedallionsInHand,
                         &Player::healthMedallionsInHand, &Player::turretMedallionsInHand,
                         &Player::shieldMedallionsInHand};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Player::playerLevel = ProgressLimits::kMaxLevel;
    // Refilled for each case, so that a pack is never refused for want of moonstones and the cap
    // is really reached.
    Player::moonstone = 1000;
    Player::gold = c.before;
    for (int* inHand : tracks)
      *inHand = c.before;
    (store.*c.press)();
    const bool advert = c.press == &StoreHeroes::RewardUser;
    EXPECT_EQ(Player::gold, advert ? kMax : c.before);
    int full = 0;
    for (const int* inHand : tracks) {
      // Which tracks a pack pays is drawn at random, so each track may be either untouched or
      // full, but nothing in between and nothing negative.
      EXPECT_TRUE(*inHand == c.before || *inHand == kMax) << *inHand;
      full += *inHand == kMax;
    }
    // Two is the lower bound for both packs. Starting from kMax all five tracks count as full;
    // starting from kMax - 1 just the three paid by the large pack do.
    EXPECT_GE(full, advert ? 0 : 2) << "the pack's tracks are full";
  }
}

TEST_F(StoreTest, PressingTheAdvertButtonWithoutAnyAdvertStillStartsTheCoolDown) {
  Start();
  Player::adButtonWaiting = false;
  StoreHeroes& store = OpenMenu();
  Run(0.1f);
  // Called directly instead of through the button, because no advert has been made ready in this
  // test.
  store.AdButton();
  Run(kFrame);
  EXPECT_EQ(Label(kCards + "Advert/Cooldown").text, "10:0");
  EXPECT_FALSE(Button(kCards + "Advert/Buy").interactable);
}

// One purchase: the moonstones before it, whether it is sold, the moonstones left, and how many
// medallions go to each of how many tracks.
struct PackCase {
  const char* name;
  void (StoreHeroes::*buy)();
  int moonstones;
  bool sold;
  int left;
  int medallionsEach;
  int tracks;
};

class StorePack : public StoreTest, public ::testing::WithParamInterface<PackCase> {};

TEST_P(StorePack, SellsForMoonstonesOrRefusesWithoutASound) {
  const PackCase& c = GetParam();
  Start();
  StoreHeroes& store = OpenMenu();
  Run(3.2f);  // past the menu's own save
  Player::moonstone = c.moonstones;
  Run(kFrame);
  gb::LogCapture log;
  // A fixed seed makes the drawn tracks the same on each run, so a failure can be repeated.
  gb::Random::Seed(7);
  (store.*c.buy)();
  EXPECT_EQ(Player::moonstone, c.left);
  const std::vector<int> inHand = {Player::plasmaMedallionsInHand, Player::defenseMedallionsInHand,
                                   Player::healthMedallionsInHand, Player::turretMedallionsInHand,
                                   Player::shieldMedallionsInHand};
  EXPECT_EQ(std::count(inHand.begin(), inHand.end(), c.medallionsEach), c.sold ? c.tracks : 0);
  // Tracks outside the pack stay at zero, which relies on the hands being empty at the start. A
  // refusal leaves all five at zero.
  EXPECT_EQ(std::count(inHand.begin(), inHand.end(), 0), c.sold ? 5 - c.tracks : 5);
  EXPECT_EQ(Board().playing(), c.sold) << "the board presents the pack";
  if (c.sold) {
    // The board's clip reveals the display: its line names the tracks that were paid.
    auto track = [&](int n) {
      // The order gives the track numbers used in the log line, 1 for plasma up to 5 for shield,
      // so it must not be changed.
      const int* hand[] = {&Player::plasmaMedallionsInHand, &Player::defenseMedallionsInHand,
                           &Player::healthMedallionsInHand, &Player::turretMedallionsInHand,
                           &Player::shieldMedallionsInHand};
      return *hand[n - 1];
    };
    if (c.tracks == 2) {
      Board().call2MedsNext();
      int a = 0;
      // The small pack pays two neighbouring tracks, so the first paid one is enough to know both:
      // defense and health give a = 2 and the line names 2 and 3. The search ends at 4 because the
      // pair cannot start at shield.
      for (int n = 1; n <= 4 && !a; ++n)
        if (track(n) == c.medallionsEach)
          a = n;
      EXPECT_EQ(
          log.Count("medID01 = " + std::to_string(a) + " and medID02 = " + std::to_string(a + 1)),
          1);
    } else {
      Board().call3MedsNext();
      EXPECT_TRUE(log.Contains("medID01 = ")) << "three tracks announced";
    }
  }
  Run(3.1f);
  EXPECT_EQ(log.Count("Save Progress called"), c.sold ? 1 : 0);
  if (c.sold) {
    EXPECT_EQ(SaveSystem::LoadPlayer()->moonstone, c.left);
  }
}

// The prices are tested at the edge: 10 buys the small pack and 9 does not, 25 buys the large one
// and 24 does not. With 40, 15 must remain, so the price is subtracted and the purse not just
// emptied.
INSTANTIATE_TEST_SUITE_P(
    ByPack, StorePack,
    ::testing::Values(PackCase{"SmallAtTen", &StoreHeroes::medallion01Button, 10, true, 0, 25, 2},
                      PackCase{"SmallAtNine", &StoreHeroes::medallion01Button, 9, false, 9, 25, 2},
                      PackCase{"LargeAt25", &StoreHeroes::Medallion02Button, 25, true, 0, 50, 3},
                      PackCase{"LargeAt24", &StoreHeroes::Medallion02Button, 24, false, 24, 50, 3},
                      PackCase{"LargeAt40", &StoreHeroes::Medallion02Button, 40, true, 15, 50, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, APackButtonIsGreyedWithWhatItStillNeedsWhileTheMoonstonesAreShort) {
  Start();
  OpenMenu();
  // Enough for the small pack at 10, but 13 short of the large one at 25.
  Player::moonstone = 12;
  Run(0.1f);
  EXPECT_TRUE(Button(kCards + "Medallions/Buy").interactable);
  EXPECT_EQ(Label(kCards + "Medallions/Hint").text, "");
  EXPECT_FALSE(Button(kCards + "BigMedallions/Buy").interactable);
  EXPECT_EQ(Label(kCards + "BigMedallions/Hint").text, "Need 13 more");
}

// Each purchase keeps its own three-second wait. Bought at 0 s and 1 s, they save at about 3 s and
// 4 s, so the checks at 3.1 s and 4.1 s see one save and then two. A wait shared or restarted by
// the second purchase would fail here.
TEST_F(StoreTest, TwoPacksWithinThreeSecondsSaveTwice) {
  Start();
  StoreHeroes& store = OpenMenu();
  Run(3.2f);  // past the menu's own save
  Player::moonstone = 20;
  gb::LogCapture log;
  store.medallion01Button();
  Run(1);
  store.medallion01Button();
  Run(2.1f);
  EXPECT_EQ(log.Count("Save Progress called"), 1);
  Run(1);
  EXPECT_EQ(log.Count("Save Progress called"), 2);
}

TEST_F(StoreTest, TheLargePackFromTurretGivesTurretShieldAndPlasma) {
  Start();
  StoreHeroes& store = OpenMenu();
  Run(0.1f);
  // Seeds until the draw is 4; the pack must then wrap from shield to plasma.
  for (std::uint64_t seed = 1; seed < 200; ++seed) {
    gb::Random::Seed(seed);
    if (gb::Random::Range(1, 5) != 4)
      continue;
    // The check above used up a draw, so the seed is set again for the pack to draw the same 4.
    // This holds as long as the pack's first draw is Range(1, 5).
    gb::Random::Seed(seed);
    Player::moonstone = 25;
    store.Medallion02Button();
    EXPECT_EQ(Player::turretMedallionsInHand, 50);
    EXPECT_EQ(Player::shieldMedallionsInHand, 50);
    EXPECT_EQ(Player::plasmaMedallionsInHand, 50);
    EXPECT_EQ(Player::defenseMedallionsInHand + Player::healthMedallionsInHand, 0);
    return;
  }
  FAIL() << "no seed draws a 4";
}

TEST_F(StoreTest, PricesAreEmptyBeforeTheShopStartsAndShownWhenItHas) {
  gb::PurchaseSettings slow = gbtest::ShopSettings();
  // The shop starts after the store's three-second wait, so at 3.1 s the prices are still blank
  // and at 5.2 s they must have appeared by themselves.
  slow.initDelay = 5;
  Start(slow);
  OpenMenu();
  Run(3.1f);
  EXPECT_EQ(Label(kCards + "Moonstones100/Plate/Price").text, "");
  EXPECT_FALSE(Button(kCards + "Moonstones100/Buy").interactable);
  EXPECT_EQ(Label(kCards + "ShopStatus").text, "Connecting to the shop...");
  Run(2.1f);
  EXPECT_EQ(Label(kCards + "Moonstones100/Plate/Price").text, "$0.99");
  EXPECT_EQ(Label(kCards + "Moonstones500/Plate/Price").text, "$3.99");
  EXPECT_TRUE(Button(kCards + "Moonstones500/Buy").interactable);
  EXPECT_EQ(Label(kCards + "ShopStatus").text, "");
}

TEST_F(StoreTest, PricesOfAShopThatStartedEarlyShowOnTheStoresFirstTick) {
  Start();
  // The advert object, with the shop's component, comes from an earlier scene of the run.
  std::vector<gb::LoadError> errors;
  game->world.Instantiate(content.FindTemplate("store/ad_control", errors), {});
  // Long enough for the shop to finish starting before the store exists, so the store has to pick
  // up prices that are already there.
  Run(1.1f);
  OpenMenu();
  Run(kFrame);
  EXPECT_EQ(Label(kCards + "Moonstones100/Plate/Price").text, "$0.99")
      << "not after the 3 s the advert's readiness waits";
  EXPECT_TRUE(Button(kCards + "Moonstones100/Buy").interactable);
}

TEST_F(StoreTest, AClosedShopSaysSo) {
  gb::PurchaseSettings failing = gbtest::ShopSettings();
  failing.failInitialization = gb::InitializationFailureReason::PurchasingUnavailable;
  Start(failing);
  OpenMenu();
  Run(3.1f);
  EXPECT_EQ(Label(kCards + "ShopStatus").text, "The shop is closed right now");
  EXPECT_FALSE(Button(kCards + "Moonstones100/Buy").interactable);
}

TEST_F(StoreTest, TheLinkButtonsOpenTheAddressesOfTheSettings) {
  Start();
  OpenMenu();
  Run(0.1f);
  Button("StoreWindow/Twitter").Click();
  Button("StoreWindow/Patreon").Click();
  EXPECT_EQ(game->links.opened,
            (std::vector<std::string>{"twitter://user?user_id=42", "https://example.org/game"}));
}

TEST_F(StoreTest, ALinkThatCannotBeOpenedIsLoggedAndNothingElse) {
  Start();
  StoreHeroes& store = OpenMenu();
  // Makes the opener report a failure, whose reason must reach the log together with the address.
  game->links.fail = true;
  gb::LogCapture log;
  store.PatreonButton();
  EXPECT_TRUE(log.Contains("Could not open https://example.org/game: no handler"));
}

}  // namespace
