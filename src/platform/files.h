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

/// Removes every temporary file an atomic write in `folder` left behind (".<name>.tmp-XXXXXX")
/// that was last written before `before`: run at start with the program's start time, so no
/// write of this run is touched. Returns how many were removed.
int RemoveTemporariesOlderThan(const std::filesystem::path& folder,
                               std::filesystem::file_time_type before);

/// When this program started, on the clock of file times.
std::filesystem::file_time_type ProgramStartTime();

/// The steps of the writes here, one call of the fault hook each.
enum class FileStep { Create, Write, Flush, Close, Rename, Remove };
/// Tests only: asked before each step of WriteFileAtomic and KeepAside. Answering false makes
/// the step fail as on a full disk (ENOSPC) without doing anything, so a test can stop the
/// program's file work at any step (a kill) or fail one step. Empty (the default): no faults.
using FileFaultHook = std::function<bool(FileStep step, const std::filesystem::path& path)>;
void SetFileFaultHook(FileFaultHook hook);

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
