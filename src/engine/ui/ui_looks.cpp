/*
 * Loads ui/looks.json of a content folder into a UiLooks and answers look-ups by exact name in its
 * lists. Reading goes on past a faulty entry: the fault is added to `errors` with its file and
 * place, and the good entries are kept. The result looks the same with or without faults, so a
 * caller learns of them from `errors` alone.
 */
#include "engine/ui/ui_looks.h"

#include <algorithm>
#include <filesystem>

#include "engine/field_codec.h"

namespace gb {

namespace {

bool Has(const std::vector<std::string>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// A list of names at `key`; a missing key is an empty list.
std::vector<std::string> Names(const Json& j, const char* key, const std::string& file,
                               std::vector<LoadError>& errors) {
  std::vector<std::string> out;
  const auto it = j.find(key);
  if (it == j.end())
    return out;
  if (!it->is_array()) {
    errors.push_back({file, key, "expected a list of sprite names, got " + JsonKindName(*it)});
    return out;
  }
  // Entries are judged one by one: "sliced": ["a", 5, "b"] yields a and b, and an error at
  // sliced[1]. An empty name is an error too.
  for (size_t i = 0; i < it->size(); ++i) {
    const Json& name = (*it)[i];
    if (name.is_string() && !name.get<std::string>().empty())
      out.push_back(name.get<std::string>());
    else
      errors.push_back({file, std::string(key) + "[" + std::to_string(i) + "]",
                        "expected a sprite's name, got " + JsonKindName(name)});
  }
  return out;
}

}  // namespace

bool UiLooks::IsStandInSprite(std::string_view sprite) const {
  return Has(standInSprites, sprite);
}

bool UiLooks::IsStandInState(std::string_view controller, std::string_view state) const {
  // Both names must match within one entry; a state of the same name in another controller does
  // not count.
  return std::any_of(standInStates.begin(), standInStates.end(), [&](const StandInState& s) {
    return s.controller == controller && s.state == state;
  });
}

bool UiLooks::IsStretchable(std::string_view sprite) const {
  return Has(stretchable, sprite);
}

bool UiLooks::IsSliced(std::string_view sprite) const {
  return Has(sliced, sprite);
}

std::string UiLooksPath(const Content& content) {
  return content.dir() + "/ui/looks.json";
}

UiLooks ReadUiLooks(const Content& content, std::vector<LoadError>& errors) {
  UiLooks out;
  const std::string file = UiLooksPath(content);
  std::error_code missing;
  // With an error_code, exists() does not throw: a path that cannot be examined gives false and
  // counts as no file.
  if (!std::filesystem::exists(file, missing))
    return out;
  const std::optional<Json> j = content.ReadFile(file, errors);
  if (!j)
    return out;
  if (!j->is_object()) {
    errors.push_back({file, "", "expected an object, got " + JsonKindName(*j)});
    return out;
  }
  // Catches a misspelt key, which would otherwise pass for a missing list. Reading continues after
  // it; the value of "version" is accepted unread.
  for (const auto& [key, value] : j->items())
    if (key != "version" && key != "standInSprites" && key != "standInStates" &&
        key != "stretchable" && key != "sliced")
      errors.push_back({file, key,
                        "unknown key: looks.json holds standInSprites, standInStates, "
                        "stretchable and sliced"});
  out.standInSprites = Names(*j, "standInSprites", file, errors);
  out.stretchable = Names(*j, "stretchable", file, errors);
  out.sliced = Names(*j, "sliced", file, errors);
  if (const auto states = j->find("standInStates"); states != j->end()) {
    if (!states->is_array()) {
      errors.push_back(
          {file, "standInStates",
           "expected a list of {\"controller\", \"state\"}, got " + JsonKindName(*states)});
      return out;
    }
    for (size_t i = 0; i < states->size(); ++i) {
      const Json& s = (*states)[i];
      const std::string where = "standInStates[" + std::to_string(i) + "]";
      // The order matters: `s` is known to be an object holding the key before s[...] looks it up.
      // With both keys present, a size other than 2 means an extra key.
      if (!s.is_object() || !s.contains("controller") || !s["controller"].is_string() ||
          !s.contains("state") || !s["state"].is_string() || s.size() != 2) {
        errors.push_back(
            {file, where, "expected {\"controller\": name, \"state\": name} and nothing else"});
        continue;
      }
      out.standInStates.push_back(
          {s["controller"].get<std::string>(), s["state"].get<std::string>()});
    }
  }
  return out;
}

}  // namespace gb
