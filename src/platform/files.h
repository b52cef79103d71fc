#pragma once
// Whole-file reads and writes for the game's own files in the data directory.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gb {

/// Replaces `path` so that a crash or power cut at any moment leaves the old file or the new one,
/// never a mix: the bytes go to a temporary file in the same folder, are flushed to the disk, and
/// the temporary file is renamed over the target. On failure the target is untouched, no
/// temporary file is left and `error` (when given) says what failed.
bool WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                     std::string* error = nullptr);

/// Called after every WriteFileAtomic that succeeded, with the file it wrote: where the data
/// folder is a copy of a browser's storage, that copy is synced from here. An empty one: none.
void SetAfterAtomicWrite(std::function<void(const std::filesystem::path&)> hook);

/// Removes the temporary files that WriteFileAtomic for `path` left behind when the program was
/// killed between creating and renaming one (".<name>.tmp-XXXXXX" beside it), once they are
/// older than `minAge`: a younger one may belong to a write still in progress. Returns how many
/// were removed; a missing folder has none.
int RemoveStaleTemporaries(const std::filesystem::path& path, std::chrono::seconds minAge);

/// Renames a damaged file to a free "<name>.damaged-<UTC time>[-N]" beside it, so the player's
/// data is kept for a look; never replaces a file kept earlier. nullopt with `error` set when it
/// cannot be moved.
std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path,
                                               std::string& error);

enum class ReadFileStatus { Ok, NotFound, TooLarge, Failed };

struct FileBytes {
  ReadFileStatus status = ReadFileStatus::Failed;
  std::vector<std::uint8_t> bytes;
  std::string error;  // for every status but Ok
};

/// Reads a whole regular file of at most `maxBytes` bytes; a larger one is not read.
FileBytes ReadFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace gb
