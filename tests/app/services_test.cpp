#include "app/services.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/log.h"
#include "platform/data_dir.h"
#include "platform/temp_folder.h"

namespace {

TEST(GameServices, TheLanguageSettingChoosesTheTableElseTheSystemsLocaleDoes) {
  struct Case {
    const char* setting;  // the player's "language"; nullptr: no settings file
    const char* system;   // LANGUAGE
    const char* chosen;
    const char* error;  // a part of the error logged, or ""
  };
  const Case cases[] = {
      {nullptr, "es_ES", "es", ""},
      {nullptr, "fr_FR:de", "en", ""},
      {"\"\"", "es", "es", ""},
      {"\"en\"", "es_MX", "en", ""},
      {"\"es\"", "en_US", "es", ""},
      {"\"klingon\"", "es", "es",
       "language: no string table 'klingon' in content/text (there are en, es)"},
      {"7", "en", "en", "settings.json: language"},
  };
  // A content folder of tables and settings only: nothing to draw, quick to start.
  const gb::testing::TempFolder dir;
  dir.Write("project.json", R"({"version": 1, "buildList": ["A"]})");
  dir.Write("scenes/A.json", R"({"version": 1, "objects": []})");
  dir.Write("settings.json", R"({"version": 1, "language": ""})");
  dir.Write("text/en.json", R"({"version": 1, "name": "English", "texts": ["Resume"]})");
  dir.Write("text/es.json",
            R"({"version": 1, "name": "Español", "texts": {"Resume": "Continuar"}})");
  gb::Content content(dir.string());
  std::vector<gb::LoadError> errors;
  ASSERT_TRUE(content.LoadProject(errors));
  for (const Case& c : cases) {
    const gb::testing::TempFolder data;
    gb::SetDataDirectory(data.path());
    if (c.setting)
      data.Write("settings.json", std::string(R"({"version": 1, "language": )") + c.setting + "}");
    setenv("LANGUAGE", c.system, 1);
    gb::LogCapture log;
    {
      gb::GameServices game(content, /*silent=*/true);
      EXPECT_EQ(game.language.code(), c.chosen) << c.system;
      // The options screen's choice shows at once, and "" hands it back to the system.
      game.settings.Set("language", c.chosen == std::string("es") ? "en" : "es");
      EXPECT_NE(game.language.code(), c.chosen) << c.system;
      game.settings.Set("language", "");
      EXPECT_EQ(game.language.code(), gb::LanguageOfLocale(c.system) == "es" ? "es" : "en");
      // Other changes keep the language, one given on the command line too.
      std::string why;
      ASSERT_TRUE(game.UseLanguage("es", why)) << why;
      game.settings.Set("audio.musicVolume", 0.5);
      EXPECT_EQ(game.language.code(), "es");
    }
    setenv("LANGUAGE", "en", 1);
    gb::SetDataDirectory({});
    if (*c.error)
      EXPECT_TRUE(log.Contains(c.error)) << c.error;
    else
      EXPECT_FALSE(log.Contains("language")) << c.system;
  }
}

}  // namespace
