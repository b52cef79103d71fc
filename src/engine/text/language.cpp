/*
 * Loads the string tables and turns English texts into the language in force. ReadStringTables
 * parses each JSON file of the text folder into a StringTable, and Language takes the tables over,
 * keeps English at the front and points at the current one. Tr finds the Language through the
 * world's services, asks Show for the text and, for a TextId, fills in the arguments; without that
 * service the English stands. ChooseLanguage is separate: it only matches locale names against the
 * available codes.
 */
#include "engine/text/language.h"

#include <algorithm>
#include <cctype>

#include "engine/log.h"
#include "engine/world.h"

namespace gb {

namespace {

// English first: it names the texts every other table translates.
void SourceFirst(std::vector<StringTable>& tables) {
  // Stable, so the other languages keep the order they came in.
  std::stable_partition(tables.begin(), tables.end(),
                        [](const StringTable& t) { return t.code == kSourceLanguage; });
}

std::optional<StringTable> ReadTable(const Content& content, const std::string& code,
                                     std::vector<LoadError>& errors) {
  const std::string file = content.dir() + "/text/" + code + ".json";
  const std::optional<Json> json = content.ReadFile(file, errors);
  if (!json)
    return std::nullopt;
  // The code stands in for the name until the file gives one, so a missing name is reported but
  // does not cost the table.
  StringTable table{code, code, file, {}};
  if (json->contains("name") && (*json)["name"].is_string())
    table.name = (*json)["name"].get<std::string>();
  else
    errors.push_back({file, "name", "expected the language's own name as a text"});
  const auto texts = json->find("texts");
  // The English table is a plain list, since its texts are their own keys; the others map English
  // to a translation. The wrong kind for the language rejects the whole table.
  const bool source = code == kSourceLanguage;
  if (texts == json->end() || (source ? !texts->is_array() : !texts->is_object())) {
    errors.push_back({file, "texts",
                      source ? "expected a list of the game's texts"
                             : "expected an object of English texts and their translations"});
    return std::nullopt;
  }
  if (source) {
    for (const Json& t : *texts) {
      if (t.is_string())
        table.texts.emplace(t.get<std::string>(), t.get<std::string>());
      else
        errors.push_back({file, "texts", "expected a text, got " + t.dump()});
    }
    return table;
  }
  for (const auto& [english, shown] : texts->items()) {
    // An empty translation is reported and left out, so Show falls back to the English instead of
    // drawing a blank label.
    if (shown.is_string() && !shown.get<std::string>().empty())
      table.texts.emplace(english, shown.get<std::string>());
    else
      errors.push_back({file, "texts." + english, "expected a translation, got " + shown.dump()});
  }
  return table;
}

}  // namespace

const std::string* StringTable::Find(std::string_view english) const {
  const auto it = texts.find(english);
  return it == texts.end() ? nullptr : &it->second;
}

std::vector<StringTable> ReadStringTables(const Content& content, std::vector<LoadError>& errors) {
  std::vector<StringTable> tables;
  for (const std::string& code : JsonFileNames(content.dir() + "/text"))
    GuardedLoad(errors, content.dir() + "/text/" + code + ".json", [&] {
      if (std::optional<StringTable> t = ReadTable(content, code, errors))
        tables.push_back(std::move(*t));
    });
  SourceFirst(tables);
  return tables;
}

Language::Language(World& world, std::vector<StringTable> tables)
    : m_world(&world), m_tables(std::move(tables)) {
  SourceFirst(m_tables);
  // Without content text there is still a language: the game's own English words.
  if (m_tables.empty() || m_tables.front().code != kSourceLanguage)
    m_tables.insert(m_tables.begin(), StringTable{std::string(kSourceLanguage), "English", "", {}});
  // Taken after the insert above, which may move the tables in memory. The vector does not change
  // afterwards, so this pointer and the ones Use sets stay valid.
  m_current = &m_tables.front();
  world.SetService<Language>(this);
}

Language::~Language() {
  m_world->RemoveService<Language>(this);
}

bool Language::Use(std::string_view code) {
  for (const StringTable& t : m_tables)
    if (t.code == code) {
      if (m_current != &t)
        Log::Info("Language: " + t.code + " (" + t.name + ")");
      m_current = &t;
      // Warnings start afresh with each successful call, so a gap is logged again for the newly
      // chosen language.
      m_untranslated.clear();
      return true;
    }
  return false;
}

// The result views either a table's string or the caller's own text, so it must not outlive
// whichever it came from.
std::string_view Language::Show(std::string_view text) const {
  if (text.empty())
    return text;
  if (const std::string* shown = m_current->Find(text))
    return *shown;
  // No warning is due when English is in force, or when the English table does not list the text,
  // as with a number or a player's name.
  if (m_current == &m_tables.front() || !m_tables.front().Find(text))
    return text;
  // The insert succeeds only the first time, which keeps a label drawn every frame from logging
  // every frame.
  if (m_untranslated.insert(std::string(text)).second)
    Log::Warning("Text '" + std::string(text) + "' has no translation in '" + m_current->code +
                 "'; it shows in English");
  return text;
}

std::string Tr(const World& world, const TextId& id, std::initializer_list<TextArg> args) {
  const Language* language = world.service<Language>();
  // The pattern is translated before its arguments go in, because the tables are keyed by "Lv
  // {level}" and not by "Lv 3".
  return FormatText(language ? language->Show(id.english()) : id.english(), args);
}

std::string Tr(const World& world, std::string_view text) {
  const Language* language = world.service<Language>();
  return std::string(language ? language->Show(text) : text);
}

std::string LanguageOfLocale(std::string_view locale) {
  std::string code;
  for (char c : locale) {
    // Stops at the first character that is no letter, so "es_ES.UTF-8" ends at the underscore as
    // "es". The casts matter because the ctype functions are undefined for negative char values.
    if (!std::isalpha(static_cast<unsigned char>(c)))
      break;
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  // "C" and "POSIX" name no language.
  return code == "c" || code == "posix" ? std::string() : code;
}

std::string ChooseLanguage(const std::vector<std::string>& preferred,
                           const std::vector<std::string>& available) {
  // The order of preference decides: "fr_FR" then "es-MX" against "en" and "es" gives "es".
  for (const std::string& locale : preferred) {
    const std::string code = LanguageOfLocale(locale);
    if (std::find(available.begin(), available.end(), code) != available.end())
      return code;
  }
  return std::string(kSourceLanguage);
}

}  // namespace gb
