#pragma once
// SaveSystem: the save file "data2Save.zentovar" in the data directory. Saving replaces the file
// atomically and keeps the one it replaces as a backup; loading a file that is there but holds no
// progress record moves it aside, so the new game or the backup that follows cannot overwrite
// what the player had.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "progress/player_data.h"

enum class SaveLoadStatus {
  Loaded,
  NotFound,   // no save file: a first run
  KeptAside,  // not a progress record; renamed to `keptAs`, and the save path is free
  // There but neither readable nor movable (permissions, a folder in its place): the file is
  // still at the save path, and saving would overwrite it.
  Unreadable,
};

struct SaveLoadResult {
  SaveLoadStatus status = SaveLoadStatus::NotFound;
  std::optional<PlayerData> data;  // when Loaded
  std::filesystem::path keptAs;    // when KeptAside, or Loaded from the backup
  std::string error;               // what was wrong, for every status but Loaded
  bool fromBackup = false;         // Loaded: the save was damaged, the backup took its place
};

class SaveSystem {
 public:
  SaveSystem() = delete;

  /// Files larger than this are not progress records (a record is under 1 KiB).
  static constexpr std::size_t kMaxFileBytes = 1 << 20;

  /// The data directory followed directly by "/data2Save.zentovar".
  static std::filesystem::path SavePath();
  /// The previous good save, "data2Save.zentovar.bak" beside it, kept by every save.
  static std::filesystem::path BackupPath();
  static bool SaveFileExists();
  /// The save file or its backup is there (a link to nothing counts): there is progress to
  /// load, not a first run.
  static bool AnySaveExists();

  /// Removes what writes killed between writing and renaming left in the data folder (the
  /// save's, the settings', the purchases'), older than this run, and logs how many; the number
  /// removed. Run at program start.
  static int RemoveStaleTemporaries();

  /// Writes the record to the save file, after keeping the file it replaces as the backup when
  /// that holds a record; a failure is logged, the old file stays and the answer is false.
  static bool SavePlayer(const PlayerData& data, std::string* error = nullptr);
  /// The record in the save file, or nothing (see Load for why).
  static std::optional<PlayerData> LoadPlayer();
  /// Loads the save file, logging an error line for every outcome but Loaded, and moves a file
  /// that is not a progress record aside as "data2Save.zentovar.damaged-<UTC time>"; then the
  /// backup, when it holds a record, is loaded instead (with a warning). Values out of their
  /// range come back clamped into it, with a warning naming them.
  static SaveLoadResult Load();

  /// Reads and decodes any file without touching it, values as they are (the save-file tool).
  static PlayerDataResult ReadRecordFile(const std::filesystem::path& path);
  /// Writes a record to any file, atomically; false and `error` on failure.
  static bool WriteRecordFile(const std::filesystem::path& path, const PlayerData& data,
                              std::string* error = nullptr);
};
