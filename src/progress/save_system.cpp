#include "progress/save_system.h"

#include <chrono>
#include <ctime>
#include <system_error>

#include "engine/log.h"
#include "platform/data_dir.h"
#include "platform/files.h"

namespace {

constexpr const char* kFileName = "data2Save.zentovar";
constexpr int kMaxAsideTries = 100;  // damaged files kept within the same second

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

/// Renames the file to a free "<name>.damaged-<UTC time>[-N]" beside it; never replaces a file
/// kept earlier.
std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path,
                                               std::string& error) {
  const std::string base = path.string() + ".damaged-" + UtcStamp();
  for (int attempt = 1; attempt <= kMaxAsideTries; ++attempt) {
    const std::filesystem::path aside = attempt == 1 ? base : base + "-" + std::to_string(attempt);
    std::error_code code;
    if (std::filesystem::symlink_status(aside, code).type() !=
        std::filesystem::file_type::not_found) {
      continue;
    }
    std::filesystem::rename(path, aside, code);
    if (code) {
      error = code.message();
      return std::nullopt;
    }
    return aside;
  }
  error = "every name for it is taken";
  return std::nullopt;
}

SaveLoadResult Unreadable(const std::filesystem::path& path, std::string error) {
  gb::Log::Error("Cannot read save file " + path.string() + ": " + error);
  return {SaveLoadStatus::Unreadable, std::nullopt, {}, std::move(error)};
}

SaveLoadResult SetAside(const std::filesystem::path& path, std::string reason) {
  std::string moveError;
  const auto aside = KeepAside(path, moveError);
  if (!aside) {
    return Unreadable(path, "not a progress record (" + reason + ") and cannot be moved aside (" +
                                moveError + ")");
  }
  gb::Log::Error("Save file " + path.string() + " is not a progress record (" + reason +
                 "); kept it as " + aside->string());
  return {SaveLoadStatus::KeptAside, std::nullopt, *aside, std::move(reason)};
}

}  // namespace

std::filesystem::path SaveSystem::SavePath() {
  return gb::DataDirectory().string() + "/" + kFileName;
}

bool SaveSystem::SaveFileExists() {
  std::error_code code;
  return std::filesystem::exists(SavePath(), code);
}

bool SaveSystem::SavePlayer(const PlayerData& data) {
  const std::filesystem::path path = SavePath();
  std::string error;
  if (!WriteRecordFile(path, data, &error)) {
    gb::Log::Error("Could not save progress: " + error);
    return false;
  }
  return true;
}

std::optional<PlayerData> SaveSystem::LoadPlayer() {
  return Load().data;
}

SaveLoadResult SaveSystem::Load() {
  const std::filesystem::path path = SavePath();
  gb::FileBytes file = gb::ReadFile(path, kMaxFileBytes);
  switch (file.status) {
    case gb::ReadFileStatus::NotFound:
      gb::Log::Error("Save file not found in" + path.string());
      return {SaveLoadStatus::NotFound, std::nullopt, {}, std::move(file.error)};
    case gb::ReadFileStatus::Failed:
      return Unreadable(path, std::move(file.error));
    case gb::ReadFileStatus::TooLarge:
      return SetAside(path, std::move(file.error));
    case gb::ReadFileStatus::Ok:
      break;
  }
  PlayerDataResult decoded = DecodePlayerData(file.bytes);
  if (!decoded.data) {
    return SetAside(path, std::move(decoded.error));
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

bool SaveSystem::WriteRecordFile(const std::filesystem::path& path, const PlayerData& data,
                                 std::string* error) {
  return gb::WriteFileAtomic(path, EncodePlayerData(data), error);
}
