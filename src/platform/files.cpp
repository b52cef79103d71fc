/*
 * Replaces, reads, sweeps and sets aside whole files, reporting failures through return values and
 * error text. An atomic write fills, flushes and closes a uniquely named sibling, then renames it
 * over the target. The two sweeps recognise leftover siblings by that same naming pattern, so the
 * pattern and its checks must change together. Two hooks in function-local statics are shared by
 * the whole process: one can refuse a step before it runs, the other hears of each successful
 * write. A refusal sets errno, so it takes the same error path as a failed system call.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

namespace gb {

namespace {

// Built at first use, so it can be set even while other files' statics are still being
// initialised. An empty function means no hook.
std::function<void(const std::filesystem::path&)>& AfterAtomicWrite() {
  static std::function<void(const std::filesystem::path&)> hook;
  return hook;
}

constexpr int kMaxAsideTries = 100;  // damaged files kept within the same second

// Taken during static initialisation and on the file clock, so it compares directly with
// last_write_time.
const std::filesystem::file_time_type kProgramStart = std::filesystem::file_time_type::clock::now();

FileFaultHook& FaultHook() {
  static FileFaultHook hook;
  return hook;
}

// False (errno ENOSPC) when a test's hook refuses the step.
bool Allowed(FileStep step, const std::filesystem::path& path) {
  if (FaultHook() && !FaultHook()(step, path)) {
    errno = ENOSPC;
    return false;
  }
  return true;
}

// Gives 16 characters without separators a file name could not hold. It resolves whole seconds,
// which is why KeepAside may have to add a number.
std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

std::string Describe(const std::string& action, const std::filesystem::path& path, int code) {
  return action + " " + path.string() + ": " + std::strerror(code);
}

// Returns false in all cases, so a failing caller can report and return in one statement.
bool SetError(std::string* error, std::string text) {
  if (error != nullptr) {
    *error = std::move(text);
  }
  return false;
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes, const std::filesystem::path& path) {
  if (!Allowed(FileStep::Write, path)) {
    return false;
  }
  std::size_t done = 0;
  // A write may take fewer bytes than offered: of 10 bytes it may take 6, and the next round
  // offers the remaining 4. An interrupted call is simply repeated. An empty span skips the loop
  // and leaves an empty file.
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  return true;
}

// Makes the rename itself durable; some file systems refuse to sync a folder, which costs only
// that guarantee, so a failure here is not an error.
void SyncFolder(const std::filesystem::path& folder) {
  // A bare file name has an empty parent path, which stands for the current folder.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

std::string TemporaryPrefix(const std::filesystem::path& path) {
  return "." + path.filename().string() + ".tmp-";
}

constexpr std::size_t kUnique = 6;  // mkstemp's letters and digits after the prefix

// The length must match exactly: with the prefix ".a.tmp-", ".a.tmp-Ab12Cd" passes and a name one
// character longer does not. The cast keeps negative char values away from isalnum, where they are
// undefined.
bool IsTemporaryOf(const std::string& name, const std::string& prefix) {
  if (name.size() != prefix.size() + kUnique || !name.starts_with(prefix)) {
    return false;
  }
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// ".<name>.tmp-XXXXXX" for any name.
bool IsAnyTemporary(const std::string& name) {
  // The last ".tmp-" counts, since the target's own name may contain one. In ".x.tmp-Ab12Cd" it is
  // found at 2 and the prefix is the first 7 characters; a position of 1 would mean an empty
  // target name.
  const std::size_t tmp = name.rfind(".tmp-");
  return name.size() > 1 && name[0] == '.' && tmp != std::string::npos && tmp > 1 &&
         IsTemporaryOf(name, name.substr(0, tmp + 5));
}

// A refused removal leaves the file in place, so a hook that refuses all steps leaves the same
// remains as a killed program.
bool Unlink(const std::filesystem::path& path) {
  return Allowed(FileStep::Remove, path) && ::unlink(path.c_str()) == 0;
}

}  // namespace

void SetFileFaultHook(FileFaultHook hook) {
  FaultHook() = std::move(hook);
}

std::filesystem::file_time_type ProgramStartTime() {
  return kProgramStart;
}

int RemoveTemporariesOlderThan(const std::filesystem::path& folder,
                               std::filesystem::file_time_type before) {
  int removed = 0;
  std::error_code code;
  // A folder that cannot be opened sets the code and ends the loop at once with 0; an error while
  // advancing ends it with the count so far.
  for (auto it = std::filesystem::directory_iterator(folder.empty() ? "." : folder, code);
       !code && it != std::filesystem::directory_iterator(); it.increment(code)) {
    std::error_code entryCode;
    // is_regular_file follows links, so links need a test of their own to be left alone.
    if (!it->is_regular_file(entryCode) || it->is_symlink(entryCode) ||
        !IsAnyTemporary(it->path().filename().string())) {
      continue;
    }
    const auto written = it->last_write_time(entryCode);
    // A file written exactly at `before` stays, as does one whose time cannot be read.
    if (!entryCode && written < before && Unlink(it->path())) {
      ++removed;
    }
  }
  return removed;
}

int RemoveStaleTemporaries(const std::filesystem::path& path, std::chrono::seconds minAge) {
  const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
  const std::string prefix = TemporaryPrefix(path);
  const auto now = std::filesystem::file_time_type::clock::now();
  int removed = 0;
  std::error_code code;
  for (auto it = std::filesystem::directory_iterator(folder, code);
       !code && it != std::filesystem::directory_iterator(); it.increment(code)) {
    std::error_code entryCode;
    if (!it->is_regular_file(entryCode) || it->is_symlink(entryCode) ||
        !IsTemporaryOf(it->path().filename().string(), prefix)) {
      continue;
    }
    const auto written = it->last_write_time(entryCode);
    // With a minimum age of 60 seconds, a file 59 seconds old stays and one of 60 goes. A write
    // time in the future gives a negative age, so that file stays too.
    if (entryCode || now - written < minAge) {
      continue;
    }
    if (std::filesystem::remove(it->path(), entryCode)) {
      ++removed;
    }
  }
  return removed;
}

bool WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                     std::string* error) {
  const std::filesystem::path folder = path.parent_path();
  // The sibling shares the target's folder because a rename cannot cross file systems. mkstemp
  // replaces the six X's in this string, so the final name can be read from it only after the
  // call.
  std::string pattern = (folder / (TemporaryPrefix(path) + "XXXXXX")).string();
  const int fd = Allowed(FileStep::Create, path) ? ::mkstemp(pattern.data()) : -1;
  if (fd < 0) {
    return SetError(error, Describe("cannot create a temporary file for", path, errno));
  }
  const std::filesystem::path temporary = pattern;
  // Holds the errno of the first step that failed, saved at once because closing and unlinking may
  // change errno. Any value but 0 skips the rename.
  int code = 0;
  std::string action;
  if (!WriteAll(fd, bytes, path)) {
    code = errno;
    action = "cannot write";
  } else if (!Allowed(FileStep::Flush, path) || ::fsync(fd) != 0) {
    code = errno;
    action = "cannot flush";
  }
  // The descriptor is closed whatever the hook says: a test's stop must not leak it.
  const bool closeAllowed = Allowed(FileStep::Close, path);
  // close stands first in the condition so that it runs even after a refusal or an earlier
  // failure, and the test of the code keeps that earlier error from being replaced.
  if ((::close(fd) != 0 || !closeAllowed) && code == 0) {
    code = closeAllowed ? errno : ENOSPC;
    action = "cannot close";
  }
  // The rename waits until the data is flushed and closed; done earlier, a power cut could leave
  // the target's name on incomplete data.
  if (code == 0 &&
      (!Allowed(FileStep::Rename, path) || std::rename(temporary.c_str(), path.c_str()) != 0)) {
    code = errno;
    action = "cannot replace";
  }
  if (code != 0) {
    Unlink(temporary);
    return SetError(error, Describe(action, path, code));
  }
  SyncFolder(folder);
  // Runs inside the writer's call, after the new file is in place.
  if (AfterAtomicWrite())
    AfterAtomicWrite()(path);
  return true;
}

void SetAfterAtomicWrite(std::function<void(const std::filesystem::path&)> hook) {
  AfterAtomicWrite() = std::move(hook);
}

FileBytes ReadFile(const std::filesystem::path& path, std::size_t maxBytes) {
  FileBytes result;
  std::error_code code;
  const auto status = std::filesystem::status(path, code);
  // Tested before the error code, which may be set for a missing file as well. A link whose target
  // is gone also counts as missing.
  if (status.type() == std::filesystem::file_type::not_found) {
    result.status = ReadFileStatus::NotFound;
    result.error = path.string() + " does not exist";
    return result;
  }
  if (code || status.type() != std::filesystem::file_type::regular) {
    result.error = path.string() + " is not a readable file";
    return result;
  }
  std::ifstream stream(path, std::ios::binary);
  if (!stream) {
    result.error = Describe("cannot open", path, errno);
    return result;
  }
  // The size on disk may change under us, so the limit is enforced on what is actually read.
  result.bytes.resize(std::min<std::size_t>(maxBytes, 1 << 16));
  // The buffer doubles up to the limit: with a limit of 100000 it goes from 65536 to 100000, not
  // 131072.
  std::size_t used = 0;
  for (;;) {
    if (used == result.bytes.size()) {
      if (used >= maxBytes) {
        // Looking one byte ahead tells a file of exactly the limit, which is accepted, from a
        // longer one. A limit of 0 thus accepts an empty file.
        if (stream.peek() != std::char_traits<char>::eof()) {
          result.status = ReadFileStatus::TooLarge;
          result.error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
          result.bytes.clear();
          return result;
        }
        break;
      }
      result.bytes.resize(std::min(maxBytes, used * 2));
    }
    stream.read(reinterpret_cast<char*>(result.bytes.data() + used),
                static_cast<std::streamsize>(result.bytes.size() - used));
    used += static_cast<std::size_t>(stream.gcount());
    // A short last read sets both the end and the fail flag, so the end must be tested before the
    // stream's failure.
    if (stream.eof()) {
      break;
    }
    if (!stream) {
      result.error = Describe("cannot read", path, errno);
      result.bytes.clear();
      return result;
    }
  }
  result.bytes.resize(used);
  result.status = ReadFileStatus::Ok;
  return result;
}

std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path,
                                               std::string& error) {
  const std::string base = path.string() + ".damaged-" + UtcStamp();
  for (int attempt = 1; attempt <= kMaxAsideTries; ++attempt) {
    const std::filesystem::path aside = attempt == 1 ? base : base + "-" + std::to_string(attempt);
    std::error_code code;
    // rename would replace an existing file, so a name must be known to be free first. Links are
    // not followed, so a dangling one counts as taken, and so does a name whose status cannot be
    // read.
    if (std::filesystem::symlink_status(aside, code).type() !=
        std::filesystem::file_type::not_found) {
      continue;
    }
    if (!Allowed(FileStep::Rename, path)) {
      error = std::strerror(ENOSPC);
      return std::nullopt;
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

}  // namespace gb
