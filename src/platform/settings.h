#pragma once
// The game's settings: defaults in content/settings.json, overridden value by value by
// settings.json in the data directory (what the player changed). Both are JSON with
// "version": 1; sections ("input", ...) are read by the services they configure. The options
// screen changes values at run time: each change is written back to the player's file at once.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content.h"

namespace gb {

class Settings {
 public:
  /// content/settings.json of this build.
  static std::filesystem::path DefaultsPath();
  /// settings.json in the data directory.
  static std::filesystem::path PlayerPath();

  /// Reads the defaults, then the player's file when it exists. Every problem is logged as an
  /// error naming the file. A player's file that is not readable settings (not JSON, another
  /// version, too large) is kept aside as "settings.json.damaged-<time>" and the defaults hold;
  /// later changes are written to `player`.
  void Load(const std::filesystem::path& defaults = DefaultsPath(),
            const std::filesystem::path& player = PlayerPath());
  /// Merges one file over the values read so far: objects key by key, anything else replaced.
  /// A value of another kind than the one it replaces is an error and keeps the old value. The
  /// first file read is the defaults: a later file's key that they lack is an error and left
  /// out. A file over kMaxSettingsFileBytes is not read.
  /// False (with errors) when the file is missing (and `required`), unreadable or not JSON
  /// with "version": 1.
  bool Merge(const std::filesystem::path& file, bool required, std::vector<LoadError>& errors);
  /// Merge of a file's text, `name` naming it in the errors: any text, however nested or
  /// typed, ends in merged values or errors, never a crash.
  bool MergeText(std::string_view text, const std::string& name, std::vector<LoadError>& errors);

  const Json& values() const { return m_values; }
  /// A value by its dotted path ("audio.musicVolume"); null when there is none.
  const Json& At(std::string_view path) const;
  /// Sets a value the defaults have, of the same kind, writes the player's file and tells the
  /// listeners. False (and nothing changes) for a path the defaults lack or a value of another
  /// kind: the caller's mistake, logged.
  bool Set(std::string_view path, const Json& value);
  /// Every value back to the defaults; the player's file then holds nothing but the version.
  void ResetToDefaults();
  /// The values the player changed from the defaults (what the player's file holds).
  const Json& playerValues() const { return m_player; }
  /// Writes the player's values to the player's file, atomically; false (logged) when it fails.
  bool Save() const;
  /// Counts the changes made with Set and ResetToDefaults, for readers that poll.
  int revision() const { return m_revision; }
  /// Called after every Set and ResetToDefaults. Returns an id for RemoveListener.
  int AddListener(std::function<void()> listener);
  void RemoveListener(int id);
  /// A top-level section; an empty object when there is none.
  const Json& Section(std::string_view name) const;
  /// The last file that set something in a section (for error messages about its values).
  std::string FileOf(std::string_view section) const;

 private:
  void Changed();

  Json m_values = Json::object();
  Json m_defaults = Json::object();
  Json m_player = Json::object();
  std::filesystem::path m_playerFile;
  int m_revision = 0;
  int m_nextListener = 1;
  std::vector<std::pair<int, std::function<void()>>> m_listeners;
  std::map<std::string, std::string, std::less<>> m_sectionFiles;
  bool m_haveDefaults = false;
};

}  // namespace gb
