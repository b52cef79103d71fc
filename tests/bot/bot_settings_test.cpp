// The "autoplay" settings: defaults, values read over them, and bad values named and ignored.
#include "bot/bot_settings.h"

#include <gtest/gtest.h>

namespace {

// Parses small JSON texts, hands them to ReadBotSettings and checks both the settings and the
// errors that come back. Skill profiles are checked apart from the JSON, through ApplySkill, which
// changes a settings object in place and returns false for a name it does not know.
gb::BotSettings Read(const char* json, std::vector<gb::LoadError>& errors) {
  return gb::ReadBotSettings(gb::Json::parse(json), "settings.json", errors);
}

TEST(BotSettings, AreReadOverTheDefaults) {
  std::vector<gb::LoadError> errors;
  const gb::BotSettings s =
      Read(R"({"adverts": "watch", "reactionTime": 0.2, "powerUps": ["HealUp"]})", errors);
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(s.watchAdverts);
  EXPECT_FLOAT_EQ(s.reactionTime, 0.2f);
  EXPECT_EQ(s.powerUps, std::vector<std::string>{"HealUp"});
  // A key left out keeps its default. Comparing with a fresh BotSettings lets the default change
  // without touching this test.
  EXPECT_EQ(s.shootRange, gb::BotSettings{}.shootRange);
  EXPECT_FALSE(Read("{}", errors).watchAdverts) << "adverts are declined unless asked";
  EXPECT_FALSE(Read("{}", errors).spendMoonstones) << "moonstones are kept unless asked";
  EXPECT_TRUE(Read(R"({"spendMoonstones": true})", errors).spendMoonstones);
  EXPECT_TRUE(errors.empty());
}

TEST(BotSettings, TheCasualProfileSpendsMoonstonesAndTheExpertKeepsTheSettings) {
  gb::BotSettings casual, expert;
  ASSERT_TRUE(gb::ApplySkill("casual", casual));
  EXPECT_TRUE(casual.spendMoonstones);
  EXPECT_GT(casual.missShare, 0);
  ASSERT_TRUE(gb::ApplySkill("expert", expert));
  EXPECT_FALSE(expert.spendMoonstones);
  EXPECT_FALSE(gb::ApplySkill("reckless", expert));
}

TEST(BotSettings, BadValuesAreNamedAndKeepTheDefault) {
  struct Case {
    const char* json;
    const char* key;
  };
  // Each row holds one fault: an unknown word, a negative range, text for a number, a share above
  // 1, text for a flag, and a list with a number among its names.
  for (const Case c : {Case{R"({"adverts": "always"})", "autoplay.adverts"},
                       Case{R"({"shootRange": -2})", "autoplay.shootRange"},
                       Case{R"({"reactionTime": "fast"})", "autoplay.reactionTime"},
                       Case{R"({"missShare": 1.5})", "autoplay.missShare"},
                       Case{R"({"spendMoonstones": "yes"})", "autoplay.spendMoonstones"},
                       Case{R"({"upgrades": ["PlasmaUpgradeButton", 3]})", "autoplay.upgrades"}}) {
    std::vector<gb::LoadError> errors;
    const gb::BotSettings s = Read(c.json, errors);
    // Must stop on a failure, as errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u) << c.json;
    EXPECT_EQ(errors[0].path, c.key);
    EXPECT_EQ(errors[0].file, "settings.json");
    EXPECT_FALSE(s.watchAdverts);
    // For the last row this means the whole list is dropped: its good first name is not kept
    // without the 3.
    EXPECT_EQ(s.upgrades, gb::BotSettings{}.upgrades);
    EXPECT_EQ(s.shootRange, gb::BotSettings{}.shootRange);
  }
}

}  // namespace
