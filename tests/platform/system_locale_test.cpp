// The environment's locales in POSIX order: LC_ALL over LC_MESSAGES over LANG, GNU's LANGUAGE
// list before them, and nothing for the C locale.
#include <gtest/gtest.h>

#include <map>

#include "engine/text/language.h"
#include "platform/system_locale.h"

namespace {

TEST(SystemLocale, FollowsThePosixOrderOfTheEnvironment) {
  struct Case {
    std::map<std::string, std::string> env;
    std::vector<std::string> locales;
    const char* language;  // chosen among English and Spanish
  };
  const std::vector<Case> cases{
      {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", "es_ES.UTF-8"}}, {"es_ES.UTF-8"}, "es"},
      {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "es_ES"}}, {"es_ES"}, "es"},
      {{{"LANG", "es_ES.UTF-8"}, {"LC_MESSAGES", "en_GB"}, {"LC_ALL", ""}}, {"en_GB"}, "en"},
      {{{"LANG", "es_ES.UTF-8"}}, {"es_ES.UTF-8"}, "es"},
      {{{"LANGUAGE", "fr:es"}, {"LANG", "en_US.UTF-8"}}, {"fr", "es", "en_US.UTF-8"}, "es"},
      {{{"LANGUAGE", "es"}, {"LC_ALL", "C"}}, {}, "en"},
      {{{"LANGUAGE", "es"}, {"LANG", "C.UTF-8"}}, {"es", "C.UTF-8"}, "es"},
      {{}, {}, "en"},
  };
  for (const Case& c : cases) {
    const auto locales = gb::PosixLocales([&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(locales, c.locales) << ::testing::PrintToString(c.env);
    EXPECT_EQ(gb::ChooseLanguage(locales, {"en", "es"}), c.language)
        << ::testing::PrintToString(c.env);
  }
}

}  // namespace
