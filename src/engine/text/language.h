#pragma once
// The string tables and the language a player reads. content/text/en.json lists every text of
// the game by its English form; every other table (es.json, ...) gives each its translation:
//   {"version": 1, "name": "Español", "texts": {"Resume": "Continuar", ...}}
// Labels keep their English text and are translated as they are drawn, so a language chosen in
// the options shows at once; code makes its texts through Tr.
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content.h"
#include "engine/text/text_id.h"

namespace gb {

class World;

/// The language whose table lists the game's texts, and the one shown when a table lacks one.
inline constexpr std::string_view kSourceLanguage = "en";

struct StringTable {
  std::string code;  // "es", the file's name
  std::string name;  // "Español", as a language selector shows it
  std::string file;
  /// English text to the text shown; the English table maps each text to itself.
  std::map<std::string, std::string, std::less<>> texts;

  const std::string* Find(std::string_view english) const;
};

/// Every table of content/text, English first; a broken table is left out with its errors.
std::vector<StringTable> ReadStringTables(const Content& content, std::vector<LoadError>& errors);

/// The language in force: a world service, installed while it lives.
class Language {
 public:
  /// English is in force until Use picks another.
  Language(World& world, std::vector<StringTable> tables);
  ~Language();
  Language(const Language&) = delete;
  Language& operator=(const Language&) = delete;

  /// Puts the table of `code` in force. False, with the language unchanged, when there is none.
  bool Use(std::string_view code);
  /// "en", "es".
  const std::string& code() const { return m_current->code; }
  const std::vector<StringTable>& tables() const { return m_tables; }

  /// What a label with the text `text` shows: its translation in force; the English when the
  /// table lacks it (logged once a text); `text` itself when it is no text of the game (a
  /// number, a name, a text that code made already translated).
  std::string_view Show(std::string_view text) const;

 private:
  World* m_world;
  std::vector<StringTable> m_tables;
  const StringTable* m_current = nullptr;
  mutable std::set<std::string, std::less<>> m_untranslated;
};

/// The text `id` in the language in force in `world` (English when it has none), with its
/// arguments in place.
std::string Tr(const World& world, const TextId& id, std::initializer_list<TextArg> args = {});
/// A text that is data rather than code (a product's title from the settings), translated when
/// it is a text of the game.
std::string Tr(const World& world, std::string_view text);

/// The language of the first of `preferred` (locales, the most wanted first) that is one of
/// `available`; English when none is.
std::string ChooseLanguage(const std::vector<std::string>& preferred,
                           const std::vector<std::string>& available);
/// The language of a locale: "es" from "es_ES.UTF-8", "es-MX" or "ES"; "" from "C", "POSIX"
/// and "".
std::string LanguageOfLocale(std::string_view locale);

}  // namespace gb
