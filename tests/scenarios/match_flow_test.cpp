// Whole match sequences on the shipped match object and boards, headless, with scripted clicks
// and a scripted advertising service.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "app/services.h"
#include "combat/life_attributes.h"
#include "engine/anim.h"
#include "engine/input/script.h"
#include "engine/log.h"
#include "engine/trace.h"
#include "gadgets/gadget_id.h"
#include "hero/player_attack_set.h"
#include "match/dj_manager.h"
#include "match/inter_match_events.h"
#include "match/match_info.h"
#include "progress/player.h"
#include "store/ad_control.h"
#include "store/scripted_adverts.h"
#include "waves/enemy_spawn_sys.h"

namespace fs = std::filesystem;

namespace {

using gb::ShowResult;
using Sequence = InterMatchEvents::Sequence;

// Ends in a slash so that a screen or button name can be appended directly, as in kWindow +
// "PowerUp/Attack".
const std::string kWindow = "Match/Boards/PopUps/Window/";

// The shipped content a match needs, beside the test's own project and scene; made once per
// run and removed at its end.
struct TestContentDir {
  // The process id in the name keeps test processes running side by side out of each other's
  // folder. Clearing the path first drops whatever an earlier run with the same id left behind.
  TestContentDir() : path(fs::temp_directory_path() / ("gb_match_" + std::to_string(::getpid()))) {
    fs::remove_all(path);
    fs::create_directories(path);
    const fs::path shipped = gb::Content::DefaultDir();
    // A part the shipped content lacks is skipped, because fs::copy throws on a missing source.
    // The project file and scenes are left out of this list on purpose: the test's own are copied
    // to those names below, and copying a file onto an existing one would throw too.
    for (const char* part : {"anims", "templates", "sound", "art", "settings.json"})
      if (fs::exists(shipped / part))
        fs::copy(shipped / part, path / part, fs::copy_options::recursive);
    const fs::path own = fs::path(GB_TEST_DATA) / "match_flow";
    fs::copy(own / "project.json", path / "project.json");
    fs::copy(own / "scenes", path / "scenes", fs::copy_options::recursive);
  }
  // Uses the error_code overload because an exception leaving a destructor would end the process;
  // a folder that can't be removed is simply left.
  ~TestContentDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

// The folder is built on the first call and removed when the process exits. All tests of the
// process share it, so a test that changed a file in it would change it for the tests after it.
fs::path TestContent() {
  static const TestContentDir dir;
  return dir.path;
}

// Fixture for one match per test. Content and services are built anew each time, but the progress
// values and MatchInfo::eventIsOn are statics that outlive them, so they are reset both before and
// after a test. Time moves only through Run() and the single Frame() calls, so the seconds in a
// test add up to an exact timeline.
class MatchFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    Player::moonstone = 0;
    Player::gold = 0;
    // True means the fight is suspended. Left at false by an earlier test, it would let the check
    // in Fight() pass without a mission start having run.
    MatchInfo::eventIsOn = true;
    content = std::make_unique<gb::Content>(TestContent().string());
    std::vector<gb::LoadError> errors;
    ASSERT_TRUE(content->LoadProject(errors));
    game = std::make_unique<gb::GameServices>(*content, true);
    // Comes last because the scripted service is installed into the world that the services have
    // just created.
    ads.Install(world());
  }
  void TearDown() override {
    // The services go first, while the content they were built on and the scripted adverts still
    // exist. Left to the destructors, ads would go before game, as members are destroyed in
    // reverse order of declaration.
    game.reset();
    Player::moonstone = 0;
    Player::gold = 0;
    MatchInfo::eventIsOn = true;
  }

  gb::World& world() { return game->world; }
  /// Opens the area. With adverts ready, the advert object comes from an earlier scene and has
  /// heard the service say so.
  void Open(bool advertsReady, bool specialEvent = false) {
    // Ready() comes before the area is loaded, so the match begins with an advert available. The
    // frame in between lets the new advert object run once before it hears the service.
    if (advertsReady) {
      world().Instantiate(content->FindTemplate("store/ad_control", errors), {});
      world().Frame(kDt);
      ads.Ready();
    }
    ASSERT_TRUE(world().LoadSceneNow("Arena", errors));
    ASSERT_TRUE(errors.empty()) << errors[0].ToString();
    // Overrides the value the scene was loaded with. No frame has run since the load, so the
    // mission start has not read the flag yet.
    events().specialEvent = specialEvent;
  }
  // Five seconds outlast the plain mission start, which is over by 4.7 s in the first test below.
  // A failed ASSERT here leaves only this helper, not the test that called it.
  void Fight(bool advertsReady = false) {
    Open(advertsReady);
    Run(5);
    ASSERT_FALSE(MatchInfo::eventIsOn);
  }
  /// Frames of 1/60 s of real time.
  void Run(float seconds) {
    // Rounded to the nearest frame, so that a product a hair under a whole number doesn't lose
    // one: 0.35 s gives 21 frames and 2.9 s gives 174.
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i)
      world().Frame(kDt);
  }
  /// A click as an input script plays it.
  void Click(const std::string& path) {
    // The event is pumped straight into the world with no frame run, so its effect can be checked
    // on the next line. Two calls in a row act as a double press at the same moment, which many
    // tests use to show that the second press does nothing.
    gb::ScriptSource script;
    gb::ScriptEvent click;
    click.kind = gb::ScriptEvent::Click;
    click.name = path;
    script.SetEvents({click});
    script.Pump(world());
  }
  bool Shown(const std::string& path) {
    // A path that finds no object counts as not shown, so an EXPECT_FALSE on it holds even when
    // the name is misspelt.
    gb::GameObject* obj = world().Find(path);
    return obj && obj->activeInHierarchy();
  }
  /// The offer screen shown now: 2 advert, 3 moonstones, 0 none.
  int Offer() {
    // The numbers are the ones used in OfferRun::offers, so a run can be compared with its table
    // row directly.
    return Shown(kWindow + "OfferAd") ? 2 : Shown(kWindow + "OfferMoonstones") ? 3 : 0;
  }

  /// The match has closed: ClosingMatch paid into the progress values and the menu (build
  /// index 0) has loaded.
  bool Closed() { return world().sceneName() == "Menu"; }
  // These accessors look the object up on each call and dereference it unchecked, so use them only
  // while the match scene is loaded, not after Closed().
  InterMatchEvents& events() { return *world().FindObjectOfType<InterMatchEvents>(); }
  MatchInfo& match() { return *world().FindObjectOfType<MatchInfo>(); }
  EnemySpawnSys& spawner() { return *world().FindObjectOfType<EnemySpawnSys>(); }
  gb::GameObject& hero() { return *world().Find("Hero"); }
  gb::AudioSource& music() {
    return *world().FindObjectOfType<DJManager>()->GetComponent<gb::AudioSource>();
  }

  /// A gate opens, as the match state reports it: the power-up screen is up 2.8 s later.
  void OpenGate() {
    // The flag is set by hand because GateComplete() is called directly here, not through
    // MatchInfo::OpeningaGate(), the path the crystal test takes.
    MatchInfo::eventIsOn = true;
    events().GateComplete();
    Run(2.9f);
    ASSERT_TRUE(Shown(kWindow + "PowerUp"));
  }
  // After 1.3 s the next screen, if there is one, is up: the offer after a first pick. Callers
  // check Offer() right after this.
  void Pick(const std::string& card) {
    Click(kWindow + "PowerUp/" + card);
    Run(1.3f);
  }
  /// After the last step the board closes and fighting resumes.
  void ExpectBackToFighting() {
    // With no offer, callers run 0.3 s more before this, so the fight must be back 2.4 s after the
    // pick (1.3 + 0.3 + 0.8). After a second pick or a refused offer 2.1 s is enough.
    Run(0.8f);
    EXPECT_EQ(events().flow, 0);
    EXPECT_FALSE(MatchInfo::eventIsOn);
    EXPECT_EQ(events().sequence(), Sequence::None);
  }

  static constexpr float kDt = 1.0f / 60;
  // Shared by the template lookups and the scene load, so the check in Open() also catches an
  // error from finding the advert template.
  std::vector<gb::LoadError> errors;
  std::unique_ptr<gb::Content> content;
  std::unique_ptr<gb::GameServices> game;
  gbtest::ScriptedAdverts ads;
};

TEST_F(MatchFlow, TheMissionStartOpensTheCurtainShowsStartAndBeginsTheFight) {
  gb::LogCapture log;
  Open(false);
  // Open(false) creates no advert object itself, so this line has to come from loading the area.
  EXPECT_EQ(log.Count("AdControl was instantiated and now is AdControl"), 1);
  EXPECT_TRUE(Shown("Match/Boards/Curtain/Left"));
  Run(1.5f);
  EXPECT_EQ(events().flow, 1);  // the curtain has opened
  EXPECT_FALSE(Shown("Match/Boards/Curtain/Left"));
  Run(1.2f);
  EXPECT_TRUE(Shown("Match/Boards/MessageBoard/Band"));
  EXPECT_TRUE(Shown("Match/Boards/BigLetters/Start"));
  EXPECT_TRUE(MatchInfo::eventIsOn);
  EXPECT_TRUE(music().isPlaying());
  EXPECT_EQ(music().clip, world().FindObjectOfType<DJManager>()->battleMusic);
  Run(2);
  EXPECT_FALSE(MatchInfo::eventIsOn);
  EXPECT_EQ(events().flow, 0);
  EXPECT_FALSE(Shown("Match/Boards/MessageBoard/Band"));
  EXPECT_FALSE(Shown("Match/Boards/BigLetters/Start"));
}

// The timeline is the plain one moved by five seconds: the banner seen at 2.7 s in the test above
// is still absent at 6.8 s, up at 7.8 s, and the fight runs by 10.3 s. The flag is already cleared
// once the message shows.
TEST_F(MatchFlow, ASpecialMissionStartShowsItsMessageAndTheBannerFiveSecondsLater) {
  Open(false, true);
  Run(2.8f);
  EXPECT_TRUE(Shown("Match/Boards/OneMessage/Card"));
  EXPECT_FALSE(events().specialEvent);
  Run(4);
  EXPECT_FALSE(Shown("Match/Boards/BigLetters/Start"));
  EXPECT_FALSE(music().isPlaying());
  Run(1);
  EXPECT_TRUE(Shown("Match/Boards/BigLetters/Start"));
  EXPECT_TRUE(MatchInfo::eventIsOn);
  Run(2.5f);
  EXPECT_FALSE(MatchInfo::eventIsOn);
  EXPECT_TRUE(music().isPlaying());
}

// One row of the offer table over three gates. An accepted moonstone offer costs 2, so a stock of
// 5 goes to 3 and then to 1, which is too little for a third.
struct OfferRun {
  const char* name;
  bool adverts;
  int moonstones;
  std::vector<int> offers;  // per gate: 2 advert, 3 moonstones, 0 none
  int moonstonesLeft;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes, so it has to stay in the struct's namespace.
void PrintTo(const OfferRun& r, std::ostream* os) {
  *os << r.name;
}

class GateOffers : public MatchFlow, public ::testing::WithParamInterface<OfferRun> {};

// Moonstone offers are accepted (a second pick each), advert offers refused.
TEST_P(GateOffers, FollowTheOfferTableGateAfterGate) {
  const OfferRun& r = GetParam();
  Fight(r.adverts);
  Player::moonstone = r.moonstones;
  std::vector<int> offers;
  std::vector<int> maxValues;
  for (int gate = 0; gate < 3; ++gate) {
    OpenGate();
    Pick("Attack");
    offers.push_back(Offer());
    if (offers.back() == 3) {
      // Pressed twice at the same moment; moonstonesLeft holds only if the offer is charged once.
      Click(kWindow + "OfferMoonstones/Spend");
      Click(kWindow + "OfferMoonstones/Spend");
      Run(1.3f);
      EXPECT_EQ(events().flow, 3);
      Pick("Defence");
    } else if (offers.back() == 2) {
      Click(kWindow + "OfferAd/NoThanks");
      Run(1.3f);
    } else {
      Run(0.3f);
    }
    EXPECT_TRUE(ads.shown.empty());
    ExpectBackToFighting();
    // Read once the fight is back, when the spawner has been re-armed with the next gate's value.
    maxValues.push_back(spawner().gateMaxValue);
  }
  EXPECT_EQ(offers, r.offers);
  EXPECT_EQ(Player::moonstone, r.moonstonesLeft);
  // Each value adds a quarter of the one before, fraction dropped: 125 + 31 = 156, then 156 + 39 =
  // 195.
  EXPECT_EQ(maxValues, (std::vector<int>{125, 156, 195}));
  EXPECT_EQ(spawner().gateProgress, 0);
  EXPECT_FALSE(spawner().openGateCalled);
}

// Moonstones go before adverts while the player has enough, as the first row shows by turning to
// an advert only at its last gate. The second row gets adverts at gates one and three but not two.
INSTANTIATE_TEST_SUITE_P(
    Table, GateOffers,
    ::testing::Values(OfferRun{"RichWithAdverts", true, 5, {3, 3, 2}, 1},
                      OfferRun{"PoorWithAdvertsEverySecondGate", true, 0, {2, 0, 2}, 0},
                      OfferRun{"PoorWithoutAdverts", false, 1, {0, 0, 0}, 1},
                      OfferRun{"RichWithoutAdverts", false, 3, {3, 0, 0}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// One way an advert can end: whether it earns a second pick, the log line it leaves, and how many
// warnings come with it.
struct AdvertRoute {
  const char* name;
  ShowResult result;
  bool secondPick;
  const char* line;
  int warnings;
};

class PowerUpAdvert : public MatchFlow, public ::testing::WithParamInterface<AdvertRoute> {};

TEST_P(PowerUpAdvert, TheResultDecidesTheSecondPickAfterItsWait) {
  const AdvertRoute& r = GetParam();
  Fight(true);
  OpenGate();
  Pick("Attack");
  ASSERT_EQ(Offer(), 2);
  Click(kWindow + "OfferAd/Watch");
  Click(kWindow + "OfferAd/Watch");
  EXPECT_EQ(ads.shown.size(), 1u);
  Run(1);
  EXPECT_EQ(events().flow, 2);  // waits for the advert
  // Capturing starts only now, so that the counts cover the result alone and not the match's
  // earlier log lines.
  gb::LogCapture log;
  ads.Finish(r.result);
  EXPECT_EQ(log.Count(r.line), 1);
  EXPECT_EQ(log.Count(gb::LogLevel::Warning), r.warnings);
  // The wait runs from the result, not from the press: the second pick is absent at 1.1 s and up
  // at 1.3 s. Without a second pick the screen must still be down at 1.3 s.
  Run(1.1f);
  EXPECT_FALSE(Shown(kWindow + "PowerUp"));
  Run(0.2f);
  EXPECT_EQ(Shown(kWindow + "PowerUp"), r.secondPick);
  if (r.secondPick)
    Pick("Health");
  ExpectBackToFighting();
  EXPECT_EQ(spawner().gateMaxValue, 125);
}

INSTANTIATE_TEST_SUITE_P(Results, PowerUpAdvert,
                         ::testing::Values(AdvertRoute{"Finished", ShowResult::Finished, true,
                                                       "AdListener Returned SUCCES!", 0},
                                           AdvertRoute{"Skipped", ShowResult::Skipped, false,
                                                       "AdListener Returned FAIL D;", 0},
                                           AdvertRoute{"Failed", ShowResult::Failed, false,
                                                       "AdListener Returned FAIL D;", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The local advert service is ready about 2 s after the game starts: a player who taps the
// first area sooner still gets the match's offers.
TEST_F(MatchFlow, AnAdvertThatBecomesReadyAfterTheMatchBeganIsOfferedAtTheFirstGate) {
  // Does by hand what Open(true) does, because here Ready() must come after the fight has begun
  // instead of before the load.
  world().Instantiate(content->FindTemplate("store/ad_control", errors), {});
  world().Frame(kDt);
  ASSERT_TRUE(world().LoadSceneNow("Arena", errors));
  Run(5);
  ASSERT_FALSE(MatchInfo::eventIsOn);
  ads.Ready();
  OpenGate();
  Pick("Attack");
  EXPECT_EQ(Offer(), 2);
}

TEST_F(MatchFlow, PowerUpsDropFractionsAndLastForTheMatch) {
  Fight();
  auto* attack = hero().GetComponent<PlayerAttackSet>();
  auto* life = hero().GetComponent<Life_Attributes>();
  gb::GameObject& turret = world().CreateObject("Turret");
  turret.AddComponent<GadgetID>();
  turret.AddComponent<Life_Attributes>()->defense = 1;

  OpenGate();
  Click(kWindow + "PowerUp/Attack");
  Click(kWindow + "PowerUp/Attack");  // a second press, and another card, do nothing
  Click(kWindow + "PowerUp/Health");
  // Checked before any frame runs: the bonus is applied at the press, and once only.
  EXPECT_EQ(attack->attackPower, 13);
  EXPECT_EQ(life->maxHP, 100);
  Run(1.6f);
  ExpectBackToFighting();

  // With so small a power the bonus is less than one whole point and is dropped, so 3 stays 3. The
  // lowered health shows below that the Health card also refills to the new maximum, from 20 to
  // 140.
  attack->attackPower = 3;
  life->hP = 20;
  Player::moonstone = 2;
  OpenGate();
  Pick("Attack");
  EXPECT_EQ(attack->attackPower, 3);
  // Spends both moonstones, so the next gate has no offer and its pick leads straight back to the
  // fight.
  Click(kWindow + "OfferMoonstones/Spend");
  Run(1.3f);
  Pick("Health");
  EXPECT_EQ(life->maxHP, 140);
  EXPECT_EQ(life->hP, 140);
  ExpectBackToFighting();

  OpenGate();
  Pick("Gadgets");
  // The card raises what carries a GadgetID, here from 1 to 3, and leaves the hero's own defence
  // alone.
  EXPECT_EQ(turret.GetComponent<Life_Attributes>()->defense, 3);
  EXPECT_EQ(life->defense, 0);
  // A gadget made after the pick starts from a plain 0, read here before a frame has run.
  gb::GameObject& shield = world().CreateObject("Shield");
  shield.AddComponent<GadgetID>();
  EXPECT_EQ(shield.AddComponent<Life_Attributes>()->defense, 0);
  Run(0.3f);
  ExpectBackToFighting();
  EXPECT_EQ(world().FindObjectsOfType<GadgetID>().size(), 2u);
}

// One route through the end of a match, used for both the game over and the area clear. The result
// matters only when the choice is "Watch". closesAfter counts from the last step before the wait
// and is tested as a window: for 0.8 the match is still open at 0.7 s and closed at 0.85 s.
struct EndRun {
  const char* name;
  bool adverts;
  const char* choice;  // "", "Watch" or "NoThanks" on the double-gold screen
  ShowResult result;
  int gold;
  float closesAfter;
};
void PrintTo(const EndRun& r, std::ostream* os) {
  *os << r.name;
}

class GameOver : public MatchFlow, public ::testing::WithParamInterface<EndRun> {};

TEST_P(GameOver, ShowsTheGoldKeptThenClosesTheMatch) {
  const EndRun& r = GetParam();
  Fight(r.adverts);
  events().GameOverEvent();
  Run(4.4f);
  EXPECT_TRUE(Shown("Match/Boards/Curtain/Left"));
  ASSERT_TRUE(Shown(kWindow + "GameOverGold"));
  EXPECT_EQ(world().Find(kWindow + "GameOverGold/Gold/Count")->GetComponent<gb::UiText>()->text,
            "50");
  Click(kWindow + "GameOverGold/OK");
  Click(kWindow + "GameOverGold/OK");
  Run(0.85f);
  EXPECT_EQ(events().flow, 4);
  EXPECT_EQ(Shown(kWindow + "DoubleGold"), r.adverts);
  // Tests the first character: an empty choice means there is no double-gold screen to press.
  if (*r.choice) {
    Click(kWindow + "DoubleGold/" + std::string(r.choice));
    if (std::string(r.choice) == "Watch")
      ads.Finish(r.result);
  }
  Run(r.closesAfter - 0.1f);
  EXPECT_FALSE(Closed());
  Run(0.15f);
  ASSERT_TRUE(Closed());
  EXPECT_EQ(Player::gold, r.gold);
  EXPECT_TRUE(MatchInfo::eventIsOn);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, GameOver,
    ::testing::Values(EndRun{"WithoutAdverts", false, "", ShowResult::Failed, 50, 0.8f},
                      EndRun{"AdvertWatched", true, "Watch", ShowResult::Finished, 100, 0.4f},
                      EndRun{"AdvertSkipped", true, "Watch", ShowResult::Skipped, 50, 0.4f}),
    [](const auto& info) { return std::string(info.param.name); });

class AreaClear : public MatchFlow, public ::testing::WithParamInterface<EndRun> {};

TEST_P(AreaClear, ShowsTheRewardThenOffersDoubleGold) {
  const EndRun& r = GetParam();
  Fight(r.adverts);
  // Kind 3 has to appear as the Health medal and kind 1 as Plasma, and the 6 as the first count on
  // the reward screen.
  match().medalionID01 = 3;
  match().medalionID02 = 1;
  match().medalionGot01 = 6;
  gb::LogCapture log;
  events().AreaClearEvent();
  // The reward board has to come up between 9.1 and 9.3 s after the area is cleared.
  Run(9.1f);
  EXPECT_FALSE(Shown(kWindow + "Reward"));
  Run(0.2f);
  ASSERT_TRUE(Shown(kWindow + "Reward"));
  EXPECT_EQ(world().Find(kWindow + "Reward/Gold/Count")->GetComponent<gb::UiText>()->text, "50");
  EXPECT_EQ(world().Find(kWindow + "Reward/Count1")->GetComponent<gb::UiText>()->text, "6");
  EXPECT_EQ(log.Count("Med1 has a MedID of : 3"), 1);
  EXPECT_EQ(log.Count("Med2 has a MedID of : 1"), 1);
  Run(kDt);
  // The medals show their kinds, though they had never been awake before the board opened.
  EXPECT_EQ(world().Find(kWindow + "Reward/Med1")->GetComponent<gb::Animator>()->state, "Health");
  EXPECT_EQ(world().Find(kWindow + "Reward/Med2")->GetComponent<gb::Animator>()->state, "Plasma");
  Click(kWindow + "Reward/OK");
  Click(kWindow + "Reward/OK");
  Run(0.85f);
  EXPECT_EQ(Shown(kWindow + "DoubleGold"), r.adverts);
  if (*r.choice) {
    Click(kWindow + "DoubleGold/" + std::string(r.choice));
    Click(kWindow + "DoubleGold/" + std::string(r.choice));
    if (std::string(r.choice) == "Watch")
      ads.Finish(r.result);
  }
  // Watch was pressed twice, yet at most one advert may have been asked for.
  EXPECT_LE(ads.shown.size(), 1u);
  Run(r.closesAfter - 0.1f);
  EXPECT_FALSE(Closed());
  Run(0.15f);
  ASSERT_TRUE(Closed());
  EXPECT_EQ(Player::gold, r.gold);
  // The count follows whether adverts were ready, not what was chosen: the watched and the refused
  // route both give 2.
  EXPECT_EQ(log.Count("AreaClearCalled"), r.adverts ? 2 : 3);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, AreaClear,
    ::testing::Values(EndRun{"WithoutAdverts", false, "", ShowResult::Failed, 50, 0.8f},
                      EndRun{"AdvertWatched", true, "Watch", ShowResult::Finished, 100, 0.4f},
                      EndRun{"AdvertRefused", true, "NoThanks", ShowResult::Failed, 50, 0.8f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchFlow, ThePauseFreezesTimeAfterTheScreenAndResumesAtOnce) {
  Fight();
  match().gameIsPaused = true;  // as the pause button does
  events().PauseMenu();
  Run(0.35f);
  ASSERT_TRUE(Shown(kWindow + "Pause"));
  // The screen is up before time stops: at 0.35 s the clock still runs, at 0.55 s it stands still.
  // The gate tests below use this gap.
  EXPECT_FLOAT_EQ(world().time().timeScale, 1);
  EXPECT_FLOAT_EQ(music().volume, 0.3f);
  Run(0.2f);
  EXPECT_FLOAT_EQ(world().time().timeScale, 0);
  Run(3);  // frozen: nothing moves on
  EXPECT_TRUE(Shown(kWindow + "Pause"));

  Click(kWindow + "Pause/Resume");
  EXPECT_FLOAT_EQ(world().time().timeScale, 1);
  EXPECT_FLOAT_EQ(music().volume, 0.8f);
  Click(kWindow + "Pause/Resume");
  Run(1.5f);
  // Resume restarts the clock at once, but the pause sequence goes on and clears gameIsPaused only
  // between 1.5 and 1.65 s later. The second press must not start that wait again.
  EXPECT_TRUE(match().gameIsPaused);
  Run(0.15f);
  EXPECT_FALSE(match().gameIsPaused);
  EXPECT_EQ(events().flow, 0);
  EXPECT_FALSE(MatchInfo::eventIsOn);
}

TEST_F(MatchFlow, AResumeBeforeTheFreezeLeavesTheGameRunning) {
  Fight();
  match().gameIsPaused = true;
  events().PauseMenu();
  Run(0.35f);
  Click(kWindow + "Pause/Resume");
  // Reaches 0.85 s after the pause began, past the moment the freeze would have come, so a freeze
  // left scheduled would show here.
  Run(0.5f);
  EXPECT_FLOAT_EQ(world().time().timeScale, 1);
  Run(1.5f);
  EXPECT_FALSE(match().gameIsPaused);
  EXPECT_EQ(events().sequence(), Sequence::None);
}

TEST_F(MatchFlow, AGameOverDuringTheGateSequenceRunsToItsEndAndClosesTheMatch) {
  Fight(true);
  OpenGate();
  Pick("Attack");
  Click(kWindow + "OfferAd/NoThanks");
  Run(1.25f);
  EXPECT_EQ(events().flow, 4);  // the board is closing now
  events().GameOverEvent();
  // Long enough for the gate's board to finish closing, whose last step would otherwise set the
  // fight running under the game over.
  Run(1);
  EXPECT_TRUE(MatchInfo::eventIsOn);  // the closing board did not hand back the fight
  EXPECT_EQ(events().sequence(), Sequence::GameOver);
  Run(3.5f);
  ASSERT_TRUE(Shown(kWindow + "GameOverGold"));
  Click(kWindow + "GameOverGold/OK");
  Run(0.85f);
  Click(kWindow + "DoubleGold/NoThanks");
  Run(0.85f);
  EXPECT_TRUE(Closed());
}

TEST_F(MatchFlow, AGameOverOverAnOpenOfferHidesItAndAnAdvertResultComingLaterIsIgnored) {
  Fight(true);
  OpenGate();
  Pick("Attack");
  Click(kWindow + "OfferAd/Watch");
  events().GameOverEvent();
  // This advert was watched for a second pick. Its late result may neither open the power-up
  // screen nor double the gold, which stays at 50 at the end.
  ads.Finish(ShowResult::Finished);  // the advert ends after the hero died
  Run(4.4f);
  EXPECT_EQ(events().sequence(), Sequence::GameOver);
  ASSERT_TRUE(Shown(kWindow + "GameOverGold"));
  EXPECT_FALSE(Shown(kWindow + "PowerUp"));
  Click(kWindow + "GameOverGold/OK");
  Run(0.85f);
  Click(kWindow + "DoubleGold/NoThanks");
  Run(0.85f);
  ASSERT_TRUE(Closed());
  EXPECT_EQ(Player::gold, 50);
}

// A gate won while the pause sequence owns the counter (the fight still runs before the freeze
// and after Resume) waits for the pause to end instead of being lost.
struct PausedWin {
  // One moment for winning a gate during the pause: before the freeze or after Resume, each with
  // an ordinary gate and with the last one.
  const char* name;
  bool afterResume;
  bool lastGate;
};
void PrintTo(const PausedWin& w, std::ostream* os) {
  *os << w.name;
}

class GateDuringThePause : public MatchFlow, public ::testing::WithParamInterface<PausedWin> {
 protected:
  /// The spawner finds the bar full and the field clear on its next tick.
  void WinTheGate() {
    // Needs a running clock and no enemies left on the field. Both routes call it at such a
    // moment: 0.35 s into the pause, or 0.3 s after Resume.
    spawner().gateProgress = spawner().gateMaxValue;
    world().Frame(kDt);
    ASSERT_TRUE(spawner().openGateCalled);
  }
};

TEST_P(GateDuringThePause, RunsWhenThePauseEnds) {
  const PausedWin& w = GetParam();
  gb::TraceCapture trace;
  Fight();
  // With one gate left to open, the next one won clears the area.
  if (w.lastGate)
    match().gatesToOpen = 1;
  match().PauseMenuButton();
  Run(0.35f);
  ASSERT_TRUE(Shown(kWindow + "Pause"));
  if (w.afterResume) {
    Run(0.3f);
    ASSERT_FLOAT_EQ(world().time().timeScale, 0);
    Click(kWindow + "Pause/Resume");
    Run(0.3f);
    WinTheGate();
  } else {
    WinTheGate();
    Run(0.3f);
    ASSERT_FLOAT_EQ(world().time().timeScale, 0) << "the freeze comes as usual";
    Click(kWindow + "Pause/Resume");
  }
  EXPECT_EQ(events().sequence(), Sequence::Pause);
  EXPECT_EQ(events().pending(), w.lastGate ? Sequence::AreaClear : Sequence::Gate);
  // Outlasts the 1.65 s that the pause needs to end after Resume, so the held sequence has taken
  // over by now.
  Run(2);
  EXPECT_EQ(events().sequence(), w.lastGate ? Sequence::AreaClear : Sequence::Gate);
  // The held sequence is traced once, when it begins at its first step, not at the pause's.
  std::vector<int> steps;
  for (const gb::Json& j : trace.Of("flow"))
    if (j["sequence"] == (w.lastGate ? "areaClear" : "gate"))
      steps.push_back(j["flow"].get<int>());
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps.front(), 0);
  EXPECT_TRUE(MatchInfo::eventIsOn) << "the fight stays suspended for the gate sequence";
  if (w.lastGate) {
    Run(9.3f);
    ASSERT_TRUE(Shown(kWindow + "Reward"));
    Click(kWindow + "Reward/OK");
    // The reward's 0.85 s plus the 0.85 s until the match closes without adverts, as in the
    // AreaClear routes.
    Run(1.7f);
    EXPECT_TRUE(Closed()) << "the last gate ends the match";
    EXPECT_EQ(Player::moonstone, 2);
    return;
  }
  // In the route where Resume came last, 4.5 s have now passed since it. Less the 1.65 s at most
  // for the pause to end, that leaves 2.85 s for the board.
  Run(2.5f);  // the board opens 2.8 s after the gate sequence began
  ASSERT_TRUE(Shown(kWindow + "PowerUp"));
  Pick("Attack");
  Run(0.3f);
  ExpectBackToFighting();
  EXPECT_EQ(spawner().gateMaxValue, 125) << "the spawner is re-armed";
  EXPECT_FALSE(spawner().openGateCalled);
  EXPECT_TRUE(music().isPlaying());
  EXPECT_EQ(MatchInfo::currentGate, 2);
}

INSTANTIATE_TEST_SUITE_P(Windows, GateDuringThePause,
                         ::testing::Values(PausedWin{"GateBeforeTheFreeze", false, false},
                                           PausedWin{"LastGateBeforeTheFreeze", false, true},
                                           PausedWin{"GateAfterResume", true, false},
                                           PausedWin{"LastGateAfterResume", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchFlow, AHeroDyingDuringTheAreaClearStillWinsTheMatch) {
  Fight();
  match().gatesToOpen = 1;
  match().OpeningaGate();
  // Read after OpeningaGate(), so it includes whatever that call added; the payout at the end has
  // to match it exactly.
  const int gold = match().gold;
  Run(1);
  hero().GetComponent<Life_Attributes>()->hP = 0;  // corrosion bites on
  // Brings the area clear to 9.5 s, past the 9.3 s at which the reward is up. A game over taking
  // its place would show in the sequence.
  Run(8.5f);
  EXPECT_EQ(events().sequence(), Sequence::AreaClear);
  ASSERT_TRUE(Shown(kWindow + "Reward"));
  Click(kWindow + "Reward/OK");
  Run(1.7f);
  ASSERT_TRUE(Closed());
  EXPECT_EQ(Player::gold, gold) << "the doubled gold of a win";
  EXPECT_EQ(Player::moonstone, 2);
}

// The match state opens one crystal per gate, in order, through the real gate path.
TEST_F(MatchFlow, EachGateOpensItsOwnCrystalInTurn) {
  Fight();
  auto crystalState = [&](int gate) {
    return world()
        .Find("Match/Hud/Crystals/Gate" + std::to_string(gate))
        ->GetComponent<gb::Animator>()
        ->state;
  };
  for (int gate = 1; gate <= 4; ++gate)
    EXPECT_EQ(crystalState(gate), "Closed");
  for (int gate = 1; gate <= 3; ++gate) {
    match().OpeningaGate();
    Run(3);
    // All four crystals are checked after every gate: at gate 2, crystals 1 and 2 must have left
    // "Closed" while 3 and 4 still hold it. Only "Closed" is compared, so it doesn't matter which
    // opening state a crystal has reached.
    for (int g = 1; g <= 4; ++g)
      EXPECT_EQ(crystalState(g) == "Closed", g > gate) << "gate " << gate << ", crystal " << g;
    Pick("Attack");
    ASSERT_EQ(Offer(), 0) << "no moonstones and no adverts: no second pick is offered";
    Run(3);
    ASSERT_FALSE(MatchInfo::eventIsOn) << "back to the fight after gate " << gate;
  }
  // The fourth gate stays out of the loop because only its crystal is checked, with no power-up
  // pick or return to the fight after it.
  match().OpeningaGate();
  Run(1);
  EXPECT_NE(crystalState(4), "Closed");
}

}  // namespace
