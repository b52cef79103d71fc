/*
 * Gathers the texts that loaded labels show and compares them, together with the TextId texts,
 * against the string tables. AddLoaded walks each object tree and hands its labels to Add, which
 * filters and counts them. Report reads what has been gathered so far, so every Add has to come
 * before it.
 */
#include "engine/content/text_check.h"

#include <cctype>
#include <set>

#include "engine/text.h"
#include "engine/ui/text.h"
#include "engine/world.h"

namespace gb {

namespace {

// Any byte of a multi-byte letter counts as a letter.
bool HasLetter(std::string_view text) {
  // The unsigned type matters: isalpha must not get a negative value, and a signed char could
  // never reach 0x80.
  for (unsigned char c : text)
    if (std::isalpha(c) || c >= 0x80)
      return true;
  return false;
}

bool IsPlaceholder(std::string_view text) {
  for (const TextId* id : TextId::All())
    if (std::string_view(id->english()).find('{') != std::string_view::npos &&
        FitsPattern(text, id->english()))
      return true;
  return false;
}

// A set, so order and repeats don't count: "{a} of {b}" and "{b}: {a} {a}" give the same places. A
// '{' that is never closed adds nothing.
std::set<std::string> PlacesOf(std::string_view text) {
  std::set<std::string> names;
  for (size_t open = text.find('{'); open != std::string_view::npos;
       open = text.find('{', open + 1))
    if (const size_t close = text.find('}', open); close != std::string_view::npos)
      names.emplace(text.substr(open, close - open + 1));
  return names;
}

void AddLabels(TextUses& uses, const GameObject& obj, const std::string& file) {
  for (const UiText* label : obj.GetComponents<UiText>())
    uses.Add(label->text, file, obj.path());
  for (const Transform* child : obj.transform().children())
    AddLabels(uses, child->gameObject(), file);
}

}  // namespace

void TextUses::AddLoaded(const World& world, const std::string& file) {
  for (const GameObject* root : world.roots())
    AddLabels(*this, *root, file);
}

void TextUses::Add(const std::string& text, const std::string& file, const std::string& path) {
  if (!HasLetter(text) || IsPlaceholder(text))
    return;
  // try_emplace keeps the file and path of the first use; repeats only raise the count.
  Use& use = m_uses.try_emplace(text, Use{file, path, 0}).first->second;
  ++use.count;
}

void TextUses::Report(const std::vector<StringTable>& tables,
                      std::vector<LoadError>& errors) const {
  // Works on a copy, so the code's texts don't enter m_uses and a second Report counts the same.
  std::map<std::string, Use, std::less<>> all = m_uses;
  // A text that a label also shows keeps the label's place; where() is used only for the others.
  for (const TextId* id : TextId::All())
    ++all.try_emplace(id->english(), Use{id->where(), "", 0}).first->second.count;
  for (const StringTable& table : tables)
    for (const auto& [text, use] : all)
      if (!table.Find(text)) {
        // A count of 3 gives "(and 2 more places)", since the first place is named by the error
        // itself.
        const std::string more =
            use.count > 1 ? " (and " + std::to_string(use.count - 1) + " more places)" : "";
        errors.push_back({use.file, use.path,
                          "text '" + text + "' is missing from the string table '" + table.code +
                              "' (" + table.file + ")" + more});
      }
  // The translation checks below need the English table at the front; the missing texts are
  // already reported by now.
  if (tables.empty() || tables.front().code != kSourceLanguage)
    return;
  const StringTable& source = tables.front();
  for (size_t t = 1; t < tables.size(); ++t)
    for (const auto& [english, shown] : tables[t].texts) {
      if (!source.Find(english))
        errors.push_back({tables[t].file, "texts." + english,
                          "no such text in the English table (" + source.file + ")"});
      else if (PlacesOf(english) != PlacesOf(shown))
        errors.push_back({tables[t].file, "texts." + english,
                          "the translation must have the same {places} as the English"});
    }
}

}  // namespace gb
