#include "platform/settings.h"

#include <fstream>
#include <sstream>

#include "engine/core/text_file.h"
#include "engine/field_codec.h"
#include "engine/log.h"
#include "platform/data_dir.h"

namespace gb {

namespace {

// Whole and fractional numbers are one kind: 1 may replace 0.5.
bool SameKind(const Json& a, const Json& b) {
  return (a.is_number() && b.is_number()) || a.type() == b.type();
}

std::string KindName(const Json& j) {
  return j.is_number() ? "a number" : JsonKindName(j);
}

// Every setting the game reads is in the defaults, so a key they lack is a typo or a setting
// of another version: named, and left out. The defaults themselves bring every key.
void MergeInto(Json& into, const Json& from, const std::string& path, const std::string& file,
               bool newKeys, std::vector<LoadError>& errors) {
  for (const auto& [key, value] : from.items()) {
    const std::string at = path.empty() ? key : path + "." + key;
    auto it = into.find(key);
    if (it == into.end()) {
      if (newKeys)
        into[key] = value;
      else
        errors.push_back({file, at, "unknown setting (the defaults have no '" + key + "')"});
    } else if (!SameKind(*it, value)) {
      errors.push_back({file, at, "expected " + KindName(*it) + ", got " + KindName(value)});
    } else if (value.is_object()) {
      MergeInto(*it, value, at, file, newKeys, errors);
    } else {
      *it = value;
    }
  }
}

}  // namespace

std::filesystem::path Settings::DefaultsPath() {
  return std::filesystem::path(Content::DefaultDir()) / "settings.json";
}

std::filesystem::path Settings::PlayerPath() {
  return DataDirectory() / "settings.json";
}

void Settings::Load(const std::filesystem::path& defaults, const std::filesystem::path& player) {
  std::vector<LoadError> errors;
  Merge(defaults, true, errors);
  Merge(player, false, errors);
  for (const LoadError& e : errors)
    Log::Error(e.ToString());
}

bool Settings::Merge(const std::filesystem::path& file, bool required,
                     std::vector<LoadError>& errors) {
  const std::string name = file.string();
  std::error_code code;
  if (!required && !std::filesystem::exists(file, code))
    return false;
  std::string error;
  const std::optional<std::string> text = ReadTextFile(name, kMaxSettingsFileBytes, error);
  if (!text) {
    errors.push_back({name, "", error + "; the settings before it stay"});
    return false;
  }
  const Json j = Json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    errors.push_back({name, "", "is not a JSON object; the settings before it stay"});
    return false;
  }
  const auto version = j.find("version");
  if (version == j.end() || !version->is_number_integer() || *version != kContentVersion) {
    errors.push_back({name, "version", "expected \"version\": 1; the settings before it stay"});
    return false;
  }
  Json rest = j;
  rest.erase("version");
  MergeInto(m_values, rest, "", name, !m_haveDefaults, errors);
  for (const auto& [key, value] : rest.items())
    if (m_values.contains(key))
      m_sectionFiles[key] = name;
  m_haveDefaults = true;
  return true;
}

const Json& Settings::Section(std::string_view name) const {
  static const Json kEmpty = Json::object();
  auto it = m_values.find(std::string(name));
  return it == m_values.end() ? kEmpty : *it;
}

std::string Settings::FileOf(std::string_view section) const {
  auto it = m_sectionFiles.find(section);
  return it == m_sectionFiles.end() ? std::string() : it->second;
}

}  // namespace gb
