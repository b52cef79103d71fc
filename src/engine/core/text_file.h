#pragma once
// Files the game reads whole (content, settings, input scripts) are read through a size limit:
// a huge file is refused with a message instead of filling the memory.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace gb {

/// Content files (scenes, templates, art, animations, sounds); the largest is under 100 KiB.
inline constexpr std::size_t kMaxContentFileBytes = 16u << 20;
/// Input scripts and recordings: a recorded hour of play is well under 1 MiB.
inline constexpr std::size_t kMaxScriptFileBytes = 16u << 20;
/// The settings files.
inline constexpr std::size_t kMaxSettingsFileBytes = 1u << 20;

/// Whether `path` names a file or folder, never throwing: a name the system refuses (longer than
/// it allows, say) names nothing.
inline bool PathExists(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}
/// Whether `path` names a regular file (after links), never throwing.
inline bool IsRegularFile(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(path, ignored);
}

/// The whole file, when it can be read and holds at most `maxBytes` bytes; otherwise nothing,
/// and `error` says why ("cannot be read", "is larger than 1048576 bytes").
std::optional<std::string> ReadTextFile(const std::string& path, std::size_t maxBytes,
                                        std::string& error);

}  // namespace gb
