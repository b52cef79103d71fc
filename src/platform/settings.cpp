#include "platform/settings.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/json_read.h"
#include "engine/core/text_file.h"
#include "engine/field_codec.h"
#include "engine/log.h"
#include "platform/data_dir.h"
#include "platform/files.h"

namespace gb {

namespace {

// Whole and fractional numbers are one kind: 1 may replace 0.5.
bool SameKind(const Json& a, const Json& b) {
  // JSON keeps integers and fractions as different types, so comparing types alone would refuse 1
  // for 0.5. A boolean is still no number: true cannot replace 1.
  return (a.is_number() && b.is_number()) || a.type() == b.type();
}

std::string KindName(const Json& j) {
  return j.is_number() ? "a number" : JsonKindName(j);
}

// Every setting the game reads is in the defaults, so a key they lack is a typo or a setting
// of another version: named, and left out. The defaults themselves bring every key.
// `accepted` (when given) gets every value that was taken, at the same place.
void MergeInto(Json& into, const Json& from, const std::string& path, const std::string& file,
               bool newKeys, std::vector<LoadError>& errors, Json* accepted) {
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
      Json* inner = nullptr;
      if (accepted) {
        // The matching level is made before it is known whether anything inside will be accepted,
        // so an empty object can be left behind; Merge clears those with DropEmpty.
        if (!accepted->contains(key) || !(*accepted)[key].is_object())
          (*accepted)[key] = Json::object();
        inner = &(*accepted)[key];
      }
      MergeInto(*it, value, at, file, newKeys, errors, inner);
    } else {
      *it = value;
      if (accepted)
        (*accepted)[key] = value;
    }
  }
}

std::vector<std::string> SplitPath(std::string_view path) {
  std::vector<std::string> parts;
  size_t from = 0;
  // The `<=` lets a last empty part through: "a." gives "a" and "", and an empty path gives one
  // empty part. The result is therefore never empty, which Set relies on for front() and back().
  while (from <= path.size()) {
    const size_t dot = std::min(path.find('.', from), path.size());
    parts.emplace_back(path.substr(from, dot - from));
    from = dot + 1;
  }
  return parts;
}

// Empty objects say nothing: a reset track of the player's values drops them.
void DropEmpty(Json& j) {
  // Children are emptied before their parent is judged, so {"a": {"b": {}}} disappears whole.
  // erase returns the next element, which is why the loop header does not advance.
  for (auto it = j.begin(); it != j.end();) {
    if (it->is_object())
      DropEmpty(*it);
    it = it->is_object() && it->empty() ? j.erase(it) : std::next(it);
  }
}

// What of `value` differs from `defaults`: objects key by key (keys the defaults lack kept),
// anything else whole or not at all. Null when nothing differs.
Json Difference(const Json& value, const Json& defaults) {
  if (!value.is_object() || !defaults.is_object())
    return value == defaults ? Json() : value;
  Json out = Json::object();
  for (const auto& [key, v] : value.items()) {
    auto d = defaults.find(key);
    Json diff = d == defaults.end() ? v : Difference(v, *d);
    if (!diff.is_null())
      out[key] = std::move(diff);
  }
  return out.empty() ? Json() : out;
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
  m_playerFile = player;
  std::error_code code;
  const bool exists = std::filesystem::exists(player, code);
  // A missing player file is normal and passes silently. One that is refused as a whole is moved
  // away, since the next Save writes to the same path and would replace its contents.
  if (exists && !Merge(player, false, errors)) {
    std::string error;
    if (const auto aside = KeepAside(player, error))
      errors.push_back(
          {player.string(), "", "kept it as " + aside->string() + "; the defaults hold"});
    else
      errors.push_back({player.string(), "", "cannot be moved aside (" + error + ")"});
  }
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
  return MergeText(*text, name, errors);
}

bool Settings::MergeText(std::string_view text, const std::string& name,
                         std::vector<LoadError>& errors) {
  std::string error;
  const std::optional<Json> parsed = ParseJson(text, error);
  if (!parsed || !parsed->is_object()) {
    // Text that is no JSON at all reads as no object; a nesting past the limit says so.
    const bool deep = !parsed && !error.starts_with("not valid JSON");
    errors.push_back(
        {name, "", (deep ? error : "is not a JSON object") + "; the settings before it stay"});
    return false;
  }
  const Json& j = *parsed;
  const auto version = j.find("version");
  if (version == j.end() || !version->is_number_integer() || *version != kContentVersion) {
    errors.push_back({name, "version", "expected \"version\": 1; the settings before it stay"});
    return false;
  }
  Json rest = j;
  rest.erase("version");
  MergeInto(m_values, rest, "", name, !m_haveDefaults, errors,
            m_haveDefaults ? &m_player : nullptr);
  DropEmpty(m_player);
  if (!m_haveDefaults)
    m_defaults = m_values;
  for (const auto& [key, value] : rest.items())
    if (m_values.contains(key))
      m_sectionFiles[key] = name;
  m_haveDefaults = true;
  return true;
}

// An unknown section gives a shared empty object, so callers can look up keys without a check.
const Json& Settings::Section(std::string_view name) const {
  static const Json kEmpty = Json::object();
  auto it = m_values.find(std::string(name));
  return it == m_values.end() ? kEmpty : *it;
}

// Any step that is missing, or that would go below a plain value, gives a shared null. Otherwise
// the reference leads into the live values, which a later Set or reset may change.
const Json& Settings::At(std::string_view path) const {
  static const Json kNull;
  const Json* at = &m_values;
  for (const std::string& key : SplitPath(path)) {
    if (!at->is_object() || !at->contains(key))
      return kNull;
    at = &(*at)[key];
  }
  return *at;
}

bool Settings::Set(std::string_view path, const Json& value) {
  const std::vector<std::string> keys = SplitPath(path);
  const Json* fallback = &m_defaults;
  for (const std::string& key : keys) {
    if (!fallback->is_object() || !fallback->contains(key)) {
      Log::Error("Setting '" + std::string(path) + "' is not one of the defaults; nothing changed");
      return false;
    }
    fallback = &(*fallback)[key];
  }
  if (!SameKind(*fallback, value)) {
    Log::Error("Setting '" + std::string(path) + "' expects " + KindName(*fallback) + ", got " +
               KindName(value) + "; nothing changed");
    return false;
  }
  Json* values = &m_values;
  Json* player = &m_player;
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    values = &(*values)[keys[i]];
    if (!player->contains(keys[i]) || !(*player)[keys[i]].is_object())
      (*player)[keys[i]] = Json::object();
    player = &(*player)[keys[i]];
  }
  (*values)[keys.back()] = value;
  // The player's file keeps only what differs from the defaults: a value set back to its
  // default leaves it, and a whole section set at once keeps its changed keys alone.
  if (Json diff = Difference(value, *fallback); diff.is_null())
    player->erase(keys.back());
  else
    (*player)[keys.back()] = std::move(diff);
  DropEmpty(m_player);
  m_sectionFiles[keys.front()] = m_playerFile.string();
  Changed();
  return true;
}

void Settings::ResetToDefaults() {
  m_values = m_defaults;
  // With no overrides left, the save that follows writes a file holding just the version.
  m_player = Json::object();
  Changed();
}

bool Settings::Save() const {
  // Before Load has named a player file there is nowhere to write.
  if (m_playerFile.empty())
    return false;
  // The version first, as in every file of the game.
  nlohmann::ordered_json out;
  out["version"] = kContentVersion;
  // Only the overrides are written, so settings the player never changed keep following the
  // defaults file.
  for (const auto& [key, value] : m_player.items())
    out[key] = value;
  const std::string text = out.dump(2) + "\n";
  std::error_code code;
  // The error code is not looked at: if the directory is still missing, the write below fails and
  // reports it.
  std::filesystem::create_directories(m_playerFile.parent_path(), code);
  std::string error;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  if (!WriteFileAtomic(m_playerFile, {bytes, text.size()}, &error)) {
    Log::Error("Cannot write the settings: " + error);
    return false;
  }
  return true;
}

int Settings::AddListener(std::function<void()> listener) {
  m_listeners.emplace_back(m_nextListener, std::move(listener));
  // Returns the id just stored and then moves on, so an id is not handed out again after its
  // listener is removed.
  return m_nextListener++;
}

void Settings::RemoveListener(int id) {
  std::erase_if(m_listeners, [id](const auto& l) { return l.first == id; });
}

void Settings::Changed() {
  // The revision and the file are up to date before a listener runs. A failed save is logged by
  // Save and does not stop the notifications.
  ++m_revision;
  Save();
  // A listener may add or remove listeners: call a copy.
  const auto listeners = m_listeners;
  // A listener removed by an earlier one in this round is still called once from the copy, so what
  // it captured must outlive the round.
  for (const auto& [id, listener] : listeners)
    listener();
}

// Names the file that last supplied or changed the top-level section, for use in error messages;
// empty for an unknown section.
std::string Settings::FileOf(std::string_view section) const {
  auto it = m_sectionFiles.find(section);
  return it == m_sectionFiles.end() ? std::string() : it->second;
}

}  // namespace gb
