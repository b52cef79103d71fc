/*
 * Checks how the game's English texts reach the player in another language: places are filled, a
 * table is chosen from the preferred locales, texts are looked up, and a content folder is
 * searched for gaps. The English text is itself the key in every table. A lookup comes before the
 * filling, so "Lv {level}" first becomes "Nv {level}" and then "Nv 2". The lookup test builds its
 * tables in code, while the tests of reading and checking write JSON files into temporary folders.
 */
#include <gtest/gtest.h>

#include "engine/content/content_check.h"
#include "engine/log.h"
#include "engine/text.h"
#include "engine/world.h"
#include "platform/temp_folder.h"

namespace {

// FormatText fills a pattern, and FitsPattern asks the reverse: whether a finished text could have
// come from one.
TEST(TextFormat, ArgumentsGoToTheirNamedPlacesAndPlaceholdersFitTheirPatterns) {
  EXPECT_EQ(gb::FormatText("Need {moonstones} more", {{"moonstones", "1,200"}}), "Need 1,200 more");
  // The name decides, not the order: {b} stands first in the text but takes the second argument.
  EXPECT_EQ(gb::FormatText("{b} antes de {a}", {{"a", "1"}, {"b", "2"}}), "2 antes de 1");
  // A place the code gives nothing for stays visible rather than vanish.
  EXPECT_EQ(gb::FormatText("Lv {levl}", {{"level", "3"}}), "Lv {levl}");

  struct Case {
    const char* text;
    const char* pattern;
    bool fits;
  };
  // A place accepts digits with grouping commas, but neither nothing at all nor a word. The text
  // around the places must match exactly, so "Level 1" does not fit "Lv {level}", and a pattern
  // without places fits only itself.
  for (const Case& c : std::vector<Case>{{"Lv 1", "Lv {level}", true},
                                         {"+10 gold", "+{gold} gold", true},
                                         {"+1,250 gold", "+{gold} gold", true},
                                         {"ZONE 2 - AREA 9", "ZONE {zone} - AREA {area}", true},
                                         {"Lv ", "Lv {level}", false},
                                         {"Lv one", "Lv {level}", false},
                                         {"Lv 1", "Lv 1", true},
                                         {"Level 1", "Lv {level}", false}})
    EXPECT_EQ(gb::FitsPattern(c.text, c.pattern), c.fits) << c.text << " / " << c.pattern;
}

// Locales are tried in the order given. Just the language part counts, in either case, so
// es_ES.UTF-8, es-MX and ES all lead to "es".
TEST(Language, TheFirstPreferredLocaleWithATableChoosesItElseEnglish) {
  struct Case {
    std::vector<std::string> preferred;
    const char* chosen;
  };
  const std::vector<std::string> available = {"en", "es"};
  // An earlier en_GB wins over a later es. "C" and "POSIX" name no language, so they are passed
  // over and do not count as a wish for English: POSIX followed by es gives "es".
  for (const Case& c : std::vector<Case>{{{"es_ES.UTF-8"}, "es"},
                                         {{"es-MX"}, "es"},
                                         {{"ES"}, "es"},
                                         {{"fr_FR", "es_AR", "en"}, "es"},
                                         {{"de_DE", "fr"}, "en"},
                                         {{"en_GB", "es"}, "en"},
                                         {{"C"}, "en"},
                                         {{"POSIX", "es"}, "es"},
                                         {{}, "en"}})
    EXPECT_EQ(gb::ChooseLanguage(c.preferred, available), c.chosen)
        << (c.preferred.empty() ? "(none)" : c.preferred.front());
}

// Spanish is put first on purpose, to show that Language moves English to the front. It also lacks
// "Skip", which the fallback check needs.
std::vector<gb::StringTable> Tables() {
  return {{"es", "Español", "es.json", {{"Resume", "Continuar"}, {"Lv {level}", "Nv {level}"}}},
          {"en",
           "English",
           "en.json",
           {{"Resume", "Resume"}, {"Skip", "Skip"}, {"Lv {level}", "Lv {level}"}}}};
}

TEST(Language, ShowsTheTranslationFallsBackToEnglishOnceLoggedAndPassesOtherTexts) {
  gb::World world;
  const gb::TextId level{"Lv {level}"};
  // No language service: the game's own English.
  EXPECT_EQ(gb::Tr(world, level, {{"level", "2"}}), "Lv 2");

  // Making the service is enough for Tr to find it through the world, so the call without a
  // service has to come before this line.
  gb::Language language(world, Tables());
  EXPECT_EQ(language.code(), "en");
  EXPECT_EQ(language.tables().front().code, "en");
  // A refused code returns false and leaves the language as it was.
  EXPECT_FALSE(language.Use("fr"));
  EXPECT_EQ(language.code(), "en");
  ASSERT_TRUE(language.Use("es"));

  gb::LogCapture log;
  EXPECT_EQ(language.Show("Resume"), "Continuar");
  EXPECT_EQ(gb::Tr(world, level, {{"level", "2"}}), "Nv 2");
  // Asked twice so that the log check can show the warning comes once per text and not once per
  // lookup.
  EXPECT_EQ(language.Show("Skip"), "Skip");
  EXPECT_EQ(language.Show("Skip"), "Skip");
  EXPECT_EQ(log.Count("Text 'Skip' has no translation in 'es'; it shows in English"), 1);
  // Numbers and texts already translated by code are no texts of the tables.
  EXPECT_EQ(language.Show("1,234"), "1,234");
  // This is what the Spanish "Nv {level}" gives when filled, so it passes unchanged. The total of
  // one warning below is the one for "Skip".
  EXPECT_EQ(language.Show("Nv 2"), "Nv 2");
  EXPECT_EQ(log.Count(gb::LogLevel::Warning), 1);
}

// The English file lists its texts in an array, since they are their own keys. Another language
// needs an object from English to translation, so the French array costs that whole table.
TEST(Language, ReadsTheTablesOfAContentFolderEnglishFirstAndNamesABrokenOne) {
  const gb::testing::TempFolder dir;
  dir.Write("text/en.json", R"({"version": 1, "name": "English", "texts": ["Resume", "Skip"]})");
  dir.Write("text/es.json",
            R"({"version": 1, "name": "Español", "texts": {"Resume": "Continuar", "Skip": ""}})");
  dir.Write("text/fr.json", R"({"version": 1, "name": "Français", "texts": ["Reprendre"]})");
  const gb::Content content(dir.string());
  std::vector<gb::LoadError> errors;
  const std::vector<gb::StringTable> tables = gb::ReadStringTables(content, errors);
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[0].code, "en");
  EXPECT_EQ(tables[1].name, "Español");
  EXPECT_EQ(*tables[1].Find("Resume"), "Continuar");
  // A bad entry costs only itself: it is reported and left out, and the rest of the Spanish table
  // is kept.
  EXPECT_EQ(tables[1].Find("Skip"), nullptr);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].path, "texts.Skip");
  EXPECT_NE(errors[1].file.find("fr.json"), std::string::npos);
  EXPECT_NE(errors[1].message.find("expected an object of English texts"), std::string::npos);
}

// The small project has one fault of each kind. The misspelt key "Resme" causes two messages: it
// matches no English text, and it leaves "Resume" without a translation.
TEST(ContentCheck, NamesATextMissingFromATableWithTheTableAndWhereItIsShown) {
  const gb::testing::TempFolder dir;
  dir.Write("project.json", R"({"version": 1, "buildList": ["A"]})");
  dir.Write("scenes/A.json", R"({"version": 1, "objects": [
    {"name": "Board", "children": [
      {"name": "Title", "components": [{"type": "UiText", "fields": {"text": "Paused"}}]},
      {"name": "Count", "components": [{"type": "UiText", "fields": {"text": "+30%"}}]},
      {"name": "Resume", "components": [{"type": "UiText", "fields": {"text": "Resume"}}]}]}]})");
  // Texts set by an animation key are checked as well. "Wave" is not the listed "Wave {n}", so
  // even the English table lacks it.
  dir.Write("anims/sign.json", R"({"version": 1, "states": {"On": {"clip": "on"}},
    "clips": {"on": {"length": 0, "tracks": [{"path": "Title", "property": "UiText.text", "keys": [[0, "Wave"]]}]}}})");
  dir.Write("text/en.json",
            R"({"version": 1, "name": "English", "texts": ["Paused", "Resume", "Wave {n}"]})");
  dir.Write("text/es.json", R"({"version": 1, "name": "Español",
    "texts": {"Paused": "En pausa", "Wave {n}": "Oleada", "Resme": "Continuar"}})");
  std::vector<std::string> messages;
  for (const gb::LoadError& e : gb::CheckContent(dir.string()))
    messages.push_back(e.ToString());
  // Looks for a part of any message instead of comparing the whole list, because the check also
  // reports texts from the program's own sources, which these small tables do not hold.
  const auto has = [&](const std::string& part) {
    return std::any_of(messages.begin(), messages.end(),
                       [&](const std::string& m) { return m.find(part) != std::string::npos; });
  };
  EXPECT_TRUE(has("A.json: Board/Resume: text 'Resume' is missing from the string table 'es'"));
  EXPECT_TRUE(
      has("sign.json: clips.on.tracks[0].keys[0]: text 'Wave' is missing from the "
          "string table 'en'"));
  EXPECT_TRUE(has("es.json: texts.Resme: no such text in the English table"));
  EXPECT_TRUE(has("es.json: texts.Wave {n}: the translation must have the same {places}"));
  // Texts made in code are checked too, named by the line that makes them.
  EXPECT_TRUE(
      has("text 'Progress cannot be saved: {reason}' is missing from the string table 'es'"));
  // Stops at the colon before the line number, so edits to that source file do not break the test.
  EXPECT_TRUE(has("src/menus/save_notice.cpp:"));
  // Neither table lists this text, yet a plain number with signs needs no translation and must not
  // be reported.
  EXPECT_FALSE(has("'+30%'"));
  EXPECT_FALSE(has("'Paused' is missing"));
}

}  // namespace
