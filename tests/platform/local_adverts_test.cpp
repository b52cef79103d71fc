/*
 * Drives the local advert provider through simulated time and compares what it tells a listener
 * with the expected sequence of events. Make builds a fresh world, provider and listener, and Run
 * advances the world in frames of 0.1 s, which is what moves the delay and the countdown on.
 * Events are recorded as text, with the result as a number: 0 for a failed show, 1 for a skipped
 * one and 2 for a finished one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/log.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "platform/local_adverts.h"

namespace {

using gb::ShowResult;

// Writes down what the provider says, in order.
class Listener : public gb::Component, public gb::AdvertListener {
 public:
  std::vector<std::string> heard;
  void OnAdsReady(const std::string& p) override { heard.push_back("ready " + p); }
  void OnAdsDidError(const std::string&) override { heard.push_back("error"); }
  void OnAdsDidStart(const std::string& p) override { heard.push_back("start " + p); }
  void OnAdsDidFinish(const std::string& p, ShowResult r) override {
    heard.push_back("finish " + p + " " + std::to_string(static_cast<int>(r)));
  }
};

gb::AdvertSettings Settings(float readyDelay, float advertLength, bool fail = false) {
  gb::AdvertSettings s;
  s.readyDelay = readyDelay;
  s.advertLength = advertLength;
  s.fail = fail;
  return s;
}

class LocalAdvertsTest : public ::testing::Test {
 protected:
  void Make(gb::AdvertSettings s) {
    // The provider was built on the old world, so it has to go before that world is replaced. The
    // member order gives the same sequence at the end of a test, as ads is declared after
    // worldPtr.
    ads.reset();
    worldPtr = std::make_unique<gb::World>();
    ads = std::make_unique<gb::LocalAdverts>(world(), s);
    // The world owns the component; this raw pointer is valid until the next Make.
    listener = world().CreateObject("Listener").AddComponent<Listener>();
    ads->AddListener(*listener, *listener);
    ads->Initialize("1000001");
  }
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame, so 1.9 s gives 19 frames even if the product falls
    // slightly below 19.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i)
      world().Frame(0.1f);
  }
  gb::World& world() { return *worldPtr; }
  std::unique_ptr<gb::World> worldPtr;
  std::unique_ptr<gb::LocalAdverts> ads;
  Listener* listener = nullptr;
};

TEST_F(LocalAdvertsTest, IsReadyAfterTheDelayAndFinishesWhenTheCountdownRunsOut) {
  Make(Settings(2, 3));
  Run(1.9f);
  EXPECT_FALSE(ads->IsReady("rewardedVideo"));
  Run(0.2f);
  EXPECT_TRUE(ads->IsReady("rewardedVideo"));
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"ready rewardedVideo", "ready video"}));

  listener->heard.clear();
  ads->Show("rewardedVideo");
  Run(0.1f);
  ASSERT_NE(ads->screen(), nullptr);
  EXPECT_TRUE(ads->screen()->persistent());
  EXPECT_EQ(listener->heard, std::vector<std::string>{"start rewardedVideo"});
  // About 2.9 of the 3 seconds have passed, and the remaining fraction is shown rounded up as 1.
  Run(2.8f);
  EXPECT_EQ(world().Find("LocalAdvert/Panel/Countdown")->GetComponent<gb::UiText>()->text,
            "Reward in 1");
  Run(0.3f);
  EXPECT_EQ(ads->screen(), nullptr);
  EXPECT_EQ(listener->heard.back(), "finish rewardedVideo 2");
  EXPECT_FALSE(ads->IsReady("rewardedVideo"));  // the next one loads anew
}

TEST_F(LocalAdvertsTest, SkipEndsTheAdvertAsSkipped) {
  Make(Settings(0, 5));
  Run(0.1f);
  ads->Show("rewardedVideo");
  Run(0.1f);
  world().Find("LocalAdvert/Panel/Skip")->GetComponent<gb::UiButton>()->Click();
  Run(0.1f);
  // Counted rather than just looked for, so that a skip reported twice would fail.
  EXPECT_EQ(std::count(listener->heard.begin(), listener->heard.end(), "finish rewardedVideo 1"),
            1);
  EXPECT_EQ(world().Find("LocalAdvert"), nullptr);
}

TEST_F(LocalAdvertsTest, FailsByTheSettingOrWhenNotReadyAndSaysSoAtTheNextFrame) {
  // With the setting on, the advert has no delay but must fail; with it off, a delay of 60 s means
  // it is not ready after one frame.
  for (bool failSetting : {true, false}) {
    Make(Settings(failSetting ? 0.f : 60.f, 5, failSetting));
    Run(0.1f);
    listener->heard.clear();
    ads->Show("rewardedVideo");
    // Show itself reports nothing; the error and the result arrive with the next frame.
    EXPECT_TRUE(listener->heard.empty());
    Run(0.1f);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"error", "finish rewardedVideo 0"}))
        << failSetting;
    EXPECT_EQ(ads->screen(), nullptr);
  }
}

TEST(AdvertSettingsTest, GameIdsMustBeNumericStrings) {
  std::vector<gb::LoadError> errors;
  const gb::Json section = {{"gameId", "12ab"},  {"secondGameId", 5}, {"readyDelay", -1},
                            {"advertLength", 4}, {"fail", true},      {"colour", 1}};
  const gb::AdvertSettings s = gb::ReadAdvertSettings(section, "settings.json", errors);
  // The four errors are the id with letters, the id given as a number, the negative delay and the
  // unknown key colour. The refused delay leaves the default of 2 in place.
  EXPECT_EQ(errors.size(), 4u);
  EXPECT_EQ(s.gameId, "");
  EXPECT_FLOAT_EQ(s.readyDelay, 2);
  EXPECT_FLOAT_EQ(s.advertLength, 4);
  EXPECT_TRUE(s.fail);
  errors.clear();
  EXPECT_EQ(gb::ReadAdvertSettings({{"gameId", "3001"}}, "f", errors).gameId, "3001");
  EXPECT_TRUE(errors.empty());
}

}  // namespace
