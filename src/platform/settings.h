#pragma once
// The game's settings: defaults in content/settings.json, overridden value by value by
// settings.json in the data directory (what the player changed). Both are JSON with
// "version": 1; sections ("input", ...) are read by the services they configure.
#include <filesystem>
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
  /// error naming the file; a broken file changes nothing.
  void Load(const std::filesystem::path& defaults = DefaultsPath(),
            const std::filesystem::path& player = PlayerPath());
  /// Merges one file over the values read so far: objects key by key, anything else replaced.
  /// A value of another kind than the one it replaces is an error and keeps the old value. The
  /// first file read is the defaults: a later file's key that they lack is an error and left
  /// out. A file over kMaxSettingsFileBytes is not read.
  /// False (with errors) when the file is missing (and `required`), unreadable or not JSON
  /// with "version": 1.
  bool Merge(const std::filesystem::path& file, bool required, std::vector<LoadError>& errors);

  const Json& values() const { return m_values; }
  /// A top-level section; an empty object when there is none.
  const Json& Section(std::string_view name) const;
  /// The last file that set something in a section (for error messages about its values).
  std::string FileOf(std::string_view section) const;

 private:
  Json m_values = Json::object();
  std::map<std::string, std::string, std::less<>> m_sectionFiles;
  bool m_haveDefaults = false;
};

}  // namespace gb
