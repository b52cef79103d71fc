/*
 * Checks how the result of an advert becomes gold, a log line or nothing, for three components
 * that talk to the advertising service. The fixture installs a scripted service in a world; a test
 * adds a component, runs a frame so that it starts, asks for an advert and then sends the result
 * by hand. Outcomes are read from the static Player::gold, from the calls the service noted and
 * from the captured log. Two parametrised tests go through the combinations of result and ad case.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/world.h"
#include "progress/player.h"
#include "store/ad_control.h"
#include "store/ad_manager.h"
#include "store/ads_controller.h"
#include "store/scripted_adverts.h"
#include "store/store_heroes.h"

namespace {

using gb::ShowResult;

class Adverts : public ::testing::Test {
 protected:
  // Level 7 makes one reward 7 x 10 = 70 gold, the amount the paying tests expect.
  void SetUp() override {
    ads.Install(world);
    Player::gold = 0;
    Player::playerLevel = 7;
  }
  // These values are static and outlive the fixture, so they are cleared for whichever test runs
  // next in the process.
  void TearDown() override {
    Player::gold = 0;
    Player::playerLevel = 0;
  }
  AdControl& MakeAdControl(const std::string& name = "AdControl") {
    return *world.CreateObject(name).AddComponent<AdControl>();
  }
  // Declared before the world, so it is destroyed after it: the world keeps a pointer to this
  // service.
  gbtest::ScriptedAdverts ads;
  gb::World world;
};

TEST_F(Adverts, TheAdControlListensOnceAndInitialisesWithTheGameIdOfTheSettings) {
  AdControl& control = MakeAdControl();
  world.Frame(1 / 60.f);
  // The plain id, without the " test" suffix that ScriptedAdverts adds, shows that test mode is
  // off.
  EXPECT_EQ(ads.initialized, std::vector<std::string>{"1234567"});
  EXPECT_EQ(ads.listenerCount(), 1);
  EXPECT_TRUE(control.gameObject().persistent());

  // This also makes the service answer "ready" for every placement, yet adEnable stays false: it
  // follows the placement named in the notification.
  ads.Ready("video");
  EXPECT_FALSE(control.adEnable);
  ads.Ready();
  EXPECT_TRUE(control.adEnable);
}

TEST_F(Adverts, ASecondAdControlDestroysItselfAndNeverListens) {
  AdControl& first = MakeAdControl("First");
  world.Frame(1 / 60.f);
  AdControl& second = MakeAdControl("Second");
  // True before another frame has run, so the duplicate is recognised while it is being added. The
  // object itself is gone only after the next frame.
  EXPECT_TRUE(second.gameObject().destroyPending());
  world.Frame(1 / 60.f);
  EXPECT_EQ(world.Find("Second"), nullptr);
  EXPECT_EQ(world.Find("First"), &first.gameObject());
  EXPECT_EQ(ads.listenerCount(), 1);
  EXPECT_EQ(ads.initialized.size(), 1u);
}

// Here both copies are created before any frame runs, while in the test above the first had
// already started.
TEST_F(Adverts, TwoCopiesWakingInOneSceneKeepExactlyOne) {
  std::vector<gb::LoadError> errors;
  MakeAdControl("A");
  MakeAdControl("B");
  world.Frame(1 / 60.f);
  world.Frame(1 / 60.f);
  EXPECT_EQ(world.FindObjectsOfType<AdControl>().size(), 1u);
  EXPECT_EQ(ads.listenerCount(), 1);
}

// One result with the gold it should leave and how often each of the two log lines should appear.
struct StoreCase {
  ShowResult result;
  int gold;
  int resultLines;
  int errorLines;
};

class StoreAdvert : public Adverts, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(StoreAdvert, PaysTenGoldPerHeroLevelOnlyWhenWatched) {
  const StoreCase& c = GetParam();
  gb::LogCapture log;
  AdControl& control = MakeAdControl();
  world.CreateObject("Progress").AddComponent<StoreHeroes>();
  world.Frame(1 / 60.f);
  // The whole path: the control asks the service for the rewarded placement, and nothing is paid
  // until Finish sends the result.
  control.ShowRewardedVideo(3);
  EXPECT_EQ(ads.shown, std::vector<std::string>{"rewardedVideo"});
  ads.Finish(c.result);
  EXPECT_EQ(Player::gold, c.gold);
  EXPECT_EQ(log.Count("this is the result returned by the listener"), c.resultLines);
  EXPECT_EQ(log.Count("The ad did not finish due to an error"), c.errorLines);
}

// Finished pays 70 and logs the listener's line, Skipped gives neither gold nor either line, and
// Failed logs only the error.
INSTANTIATE_TEST_SUITE_P(ByResult, StoreAdvert,
                         ::testing::Values(StoreCase{ShowResult::Finished, 70, 1, 0},
                                           StoreCase{ShowResult::Skipped, 0, 0, 0},
                                           StoreCase{ShowResult::Failed, 0, 0, 1}));

TEST_F(Adverts, OnlyTheRewardedPlacementPays) {
  gb::LogCapture log;
  AdControl& control = MakeAdControl();
  world.CreateObject("Progress").AddComponent<StoreHeroes>();
  world.Frame(1 / 60.f);
  // Six results come in, two for each ad case, yet the "not rewarded" line is expected only three
  // times in all.
  for (int adCase : {1, 2, 3}) {
    control.ShowRewardedVideo(adCase);
    ads.Finish(ShowResult::Finished, "video");
    ads.Finish(ShowResult::Finished, "banner");
  }
  EXPECT_EQ(Player::gold, 0);
  EXPECT_EQ(log.Count("A video played but it was not rewarded"), 3);
  EXPECT_EQ(log.Count("this is the result returned by the listener"), 0);
}

TEST_F(Adverts, AResultNobodyAskedForPaysNothing) {
  gb::LogCapture log;
  AdControl& control = MakeAdControl();
  world.CreateObject("Progress").AddComponent<StoreHeroes>();
  world.Frame(1 / 60.f);
  ads.Finish(ShowResult::Finished);
  EXPECT_EQ(Player::gold, 0) << "no advert was asked for";
  control.ShowRewardedVideo(3);
  ads.Finish(ShowResult::Finished);
  // A repeated result for the same request; if it were honoured, the gold would be 140.
  ads.Finish(ShowResult::Finished);
  EXPECT_EQ(Player::gold, 70) << "one advert asked, one reward";
  EXPECT_EQ(log.Count("this is the result returned by the listener"), 1);
}

TEST_F(Adverts, ServiceErrorsAreOnlyLogged) {
  gb::LogCapture log;
  MakeAdControl();
  world.Frame(1 / 60.f);
  ads.Error("no fill");
  EXPECT_EQ(log.Count("no fill"), 1);
}

TEST_F(Adverts, WithoutAServiceAnAdvertFailsAtOnceInsteadOfHanging) {
  // This world has no AdvertService, unlike the fixture's own, which this test leaves alone.
  gb::World bare;
  gb::LogCapture log;
  AdControl* control = bare.CreateObject("AdControl").AddComponent<AdControl>();
  bare.CreateObject("Progress").AddComponent<StoreHeroes>();
  bare.Frame(1 / 60.f);
  // No frame or Finish follows, so the error has to be logged within this call.
  control->ShowRewardedVideo(3);
  EXPECT_EQ(log.Count("The ad did not finish due to an error"), 1);
}

struct ManagerCase {
  int adCase;
  ShowResult result;
  int gold;
  const char* line;  // the one line written, or ""
};

class AdManagerResult : public Adverts, public ::testing::WithParamInterface<ManagerCase> {};

TEST_P(AdManagerResult, PaysItsOwnStoreForCaseOne) {
  const ManagerCase& c = GetParam();
  // The manager and the store sit on one object; the reward and the adEnabled flag are checked
  // through that store.
  gb::GameObject& store = world.CreateObject("Store");
  StoreHeroes* heroes = store.AddComponent<StoreHeroes>();
  AdManager* manager = store.AddComponent<AdManager>();
  world.Frame(1 / 60.f);
  // The suffix shows that the manager, unlike AdControl, initialises the service in test mode.
  EXPECT_EQ(ads.initialized, std::vector<std::string>{"1234567 test"});
  ads.Ready();
  EXPECT_TRUE(heroes->adEnabled);
  // Starts after the setup, so only lines from the request and its result are counted.
  gb::LogCapture log;
  manager->ShowRewardedVideo(c.adCase);
  ads.Finish(c.result);
  EXPECT_EQ(Player::gold, c.gold);
  // A case either names a line, which must come exactly once, or names none, and then all three
  // messages must be absent.
  if (*c.line) {
    EXPECT_EQ(log.Count(c.line), 1);
  } else {
    // The store's own announcement may follow a reward; the manager itself says nothing.
    for (const char* line :
         {"something went wrong with your Ad", "The ad did not finish due to an error",
          "A video played but it was not rewarded"})
      EXPECT_EQ(log.Count(line), 0) << line;
  }
}

// Ad case 2 neither pays nor logs, even for a finished advert; only case 1 reacts to the result.
INSTANTIATE_TEST_SUITE_P(ByCase, AdManagerResult,
                         ::testing::Values(ManagerCase{1, ShowResult::Finished, 70, ""},
                                           ManagerCase{2, ShowResult::Finished, 0, ""},
                                           ManagerCase{1, ShowResult::Skipped, 0,
                                                       "something went wrong with your Ad"},
                                           ManagerCase{2, ShowResult::Skipped, 0, ""},
                                           ManagerCase{1, ShowResult::Failed, 0,
                                                       "The ad did not finish due to an error"}));

TEST_F(Adverts, TheAdvertButtonFollowsTheRewardedPlacement) {
  gb::GameObject& obj = world.CreateObject("AdButton");
  gb::UiButton* button = obj.AddComponent<gb::UiButton>();
  AdsController* controller = obj.AddComponent<AdsController>();
  controller->button = button;
  gb::LogCapture log;
  world.Frame(1 / 60.f);
  // The secondGameId of the scripted settings, not the id that AdControl and AdManager use.
  EXPECT_EQ(ads.initialized, std::vector<std::string>{"7654321"});
  EXPECT_FALSE(button->interactable);
  EXPECT_EQ(log.Count("Waiting"), 1);
  // Set directly, without a notification: the controller has to notice it by asking the service
  // during the next frame.
  ads.ready = true;
  world.Frame(1 / 60.f);
  EXPECT_TRUE(button->interactable);
  EXPECT_EQ(log.Count("Ready"), 1);
  button->Click();
  EXPECT_EQ(ads.shown, std::vector<std::string>{"rewardedVideo"});
}

}  // namespace
