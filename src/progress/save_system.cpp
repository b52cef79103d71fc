#include "progress/save_system.h"

#include <chrono>
#include <ctime>
#include <system_error>

#include "engine/log.h"
#include "platform/data_dir.h"
#include "platform/files.h"
#include "progress/progress_limits.h"

namespace {

constexpr const char* kFileName = "data2Save.zentovar";
constexpr const char* kBackupName = "data2Save.zentovar.bak";

std::string JoinNames(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    text += (text.empty() ? "" : ", ") + name;
  }
  return text;
}

SaveLoadResult Unreadable(const std::filesystem::path& path, std::string error) {
  // The log line is built first, since the return below moves error away.
  gb::Log::Error("Cannot read save file " + path.string() + ": " + error);
  return {SaveLoadStatus::Unreadable, std::nullopt, {}, std::move(error)};
}

// Moves a damaged file out of the way and reports KeptAside with its new path. If the move fails
// the answer becomes Unreadable, with both the reason and the move error in its text, which makes
// LoadInstead leave the backup alone.
SaveLoadResult SetAside(const std::filesystem::path& path, std::string reason) {
  std::string moveError;
  const auto aside = gb::KeepAside(path, moveError);
  if (!aside) {
    return Unreadable(path, "not a progress record (" + reason + ") and cannot be moved aside (" +
                                moveError + ")");
  }
  gb::Log::Error("Save file " + path.string() + " is not a progress record (" + reason +
                 "); kept it as " + aside->string());
  return {SaveLoadStatus::KeptAside, std::nullopt, *aside, std::move(reason)};
}

// The file about to be replaced becomes the backup when it holds a record, so a damaged save
// never replaces a good backup. An unchanged backup is not written again.
void KeepBackup(const std::filesystem::path& path, const std::filesystem::path& backup) {
  const gb::FileBytes current = gb::ReadFile(path, SaveSystem::kMaxFileBytes);
  // A missing, unreadable or damaged current file leaves the older backup as it is; that also
  // covers the first save after FromBackup, when the save path is empty.
  if (current.status != gb::ReadFileStatus::Ok || !DecodePlayerData(current.bytes).data) {
    return;
  }
  if (gb::ReadFile(backup, SaveSystem::kMaxFileBytes).bytes == current.bytes) {
    return;
  }
  std::string error;
  // A failed copy is only a warning: SavePlayer still goes on to write the new save.
  if (!gb::WriteFileAtomic(backup, current.bytes, &error)) {
    gb::Log::Warning("Could not keep the previous save as a backup: " + error);
  }
}

// The save has been kept aside as damaged: the backup, when it holds a record, takes its place.
SaveLoadResult FromBackup(SaveLoadResult aside, const std::filesystem::path& backup) {
  const gb::FileBytes file = gb::ReadFile(backup, SaveSystem::kMaxFileBytes);
  if (file.status == gb::ReadFileStatus::NotFound) {
    return aside;
  }
  PlayerDataResult decoded = file.status == gb::ReadFileStatus::Ok
                                 ? DecodePlayerData(file.bytes)
                                 : PlayerDataResult{std::nullopt, file.error};
  if (!decoded.data) {
    // Kept aside too: the next save would otherwise replace it with the new game.
    std::string moveError;
    const auto backupAside = gb::KeepAside(backup, moveError);
    if (!backupAside) {
      return Unreadable(backup, "the backup does not load (" + decoded.error +
                                    ") and cannot be moved aside (" + moveError + ")");
    }
    gb::Log::Error("The backup " + backup.string() + " does not load either (" + decoded.error +
                   "); kept it as " + backupAside->string());
    return aside;
  }
  if (const auto clamped = ClampProgress(*decoded.data); !clamped.empty()) {
    gb::Log::Warning("The backup " + backup.string() +
                     " held values out of range; brought into range: " + JoinNames(clamped));
  }
  gb::Log::Warning("Loaded the backup " + backup.string() + " in place of the " +
                   (aside.status == SaveLoadStatus::NotFound ? "missing" : "damaged") + " save");
  aside.status = SaveLoadStatus::Loaded;
  aside.data = std::move(decoded.data);
  aside.fromBackup = true;
  return aside;
}

SaveLoadResult LoadInstead(SaveLoadResult damaged) {
  // A file that could not be moved aside is still at the save path: loading the backup would
  // have nowhere to save to.
  if (damaged.status != SaveLoadStatus::KeptAside) {
    return damaged;
  }
  return FromBackup(std::move(damaged), SaveSystem::BackupPath());
}

}  // namespace

std::filesystem::path SaveSystem::SavePath() {
  return gb::DataDirectory().string() + "/" + kFileName;
}

std::filesystem::path SaveSystem::BackupPath() {
  return gb::DataDirectory().string() + "/" + kBackupName;
}

bool SaveSystem::SaveFileExists() {
  std::error_code code;
  // The error_code overload reports trouble as false instead of throwing.
  return std::filesystem::exists(SavePath(), code);
}

bool SaveSystem::AnySaveExists() {
  // A link is looked at itself: a dangling one is a save that is gone, not none at all.
  std::error_code code;
  return std::filesystem::symlink_status(SavePath(), code).type() !=
             std::filesystem::file_type::not_found ||
         std::filesystem::symlink_status(BackupPath(), code).type() !=
             std::filesystem::file_type::not_found;
}

int SaveSystem::RemoveStaleTemporaries() {
  // Every atomic write of the data folder (save, backup, settings, purchases) leaves its
  // temporary beside its file; one older than this run belongs to a run that was killed.
  const std::filesystem::path folder = gb::DataDirectoryPath();
  const int removed = gb::RemoveTemporariesOlderThan(folder, gb::ProgramStartTime());
  if (removed > 0) {
    gb::Log::Info("Removed " + std::to_string(removed) + " unfinished file(s) in " +
                  folder.string());
  }
  return removed;
}

bool SaveSystem::SavePlayer(const PlayerData& data, std::string* error) {
  const std::filesystem::path path = SavePath();
  KeepBackup(path, BackupPath());
  std::string why;
  if (!WriteRecordFile(path, data, &why)) {
    gb::Log::Error("Could not save progress: " + why);
    if (error)
      *error = why;
    return false;
  }
  return true;
}

std::optional<PlayerData> SaveSystem::LoadPlayer() {
  // Has the same effects on disk as Load, including moving a damaged file aside; the reason for an
  // empty answer is dropped here.
  return Load().data;
}

SaveLoadResult SaveSystem::Load() {
  const std::filesystem::path path = SavePath();
  gb::FileBytes file = gb::ReadFile(path, kMaxFileBytes);
  switch (file.status) {
    case gb::ReadFileStatus::NotFound: {
      gb::Log::Error("Save file not found in" + path.string());
      // A save that is gone (deleted, a dangling link) while its backup is there: the backup
      // is the player's progress, and a new game would overwrite it within seconds.
      SaveLoadResult missing{SaveLoadStatus::NotFound, std::nullopt, {}, std::move(file.error)};
      SaveLoadResult loaded = FromBackup(missing, BackupPath());
      if (loaded.status == SaveLoadStatus::Loaded || loaded.status == SaveLoadStatus::Unreadable)
        return loaded;
      return missing;
    }
    case gb::ReadFileStatus::Failed:
      return Unreadable(path, std::move(file.error));
    case gb::ReadFileStatus::TooLarge:
      return LoadInstead(SetAside(path, std::move(file.error)));
    case gb::ReadFileStatus::Ok:
      break;
  }
  PlayerDataResult decoded = DecodePlayerData(file.bytes);
  if (!decoded.data) {
    return LoadInstead(SetAside(path, std::move(decoded.error)));
  }
  if (const auto clamped = ClampProgress(*decoded.data); !clamped.empty()) {
    gb::Log::Warning("Save file " + path.string() +
                     " held values out of range; brought into range: " + JoinNames(clamped));
  }
  return {SaveLoadStatus::Loaded, std::move(decoded.data), {}, {}};
}

PlayerDataResult SaveSystem::ReadRecordFile(const std::filesystem::path& path) {
  gb::FileBytes file = gb::ReadFile(path, kMaxFileBytes);
  if (file.status != gb::ReadFileStatus::Ok) {
    return {std::nullopt, std::move(file.error)};
  }
  return DecodePlayerData(file.bytes);
}

// Neither clamps nor keeps a backup; SavePlayer adds the backup step itself.
bool SaveSystem::WriteRecordFile(const std::filesystem::path& path, const PlayerData& data,
                                 std::string* error) {
  return gb::WriteFileAtomic(path, EncodePlayerData(data), error);
}
