/*
 * Copies the files named by a content manifest into a folder, unless that folder already holds the
 * same manifest. The copy is built in a second folder, with the manifest written last, and then
 * takes the target's place. A manifest in the target therefore marks a copy that was finished.
 */
#include "platform/content_unpack.h"

#include <SDL2/SDL_rwops.h>

#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/core/text_file.h"
#include "engine/log.h"
#include "platform/files.h"

namespace gb {
namespace fs = std::filesystem;

namespace {

// A whole stream of at most kMaxContentFileBytes; nothing when it cannot be read.
std::optional<std::string> ReadStream(const std::string& path, std::string& error) {
  SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
  if (!stream) {
    error = path + ": cannot be read: " + SDL_GetError();
    return std::nullopt;
  }
  std::string bytes;
  char buffer[1 << 16];
  size_t got = 0;
  while ((got = SDL_RWread(stream, buffer, 1, sizeof buffer)) > 0) {
    bytes.append(buffer, got);
    // Checked after each block, so at most one block beyond the limit is ever held in memory.
    if (bytes.size() > kMaxContentFileBytes) {
      SDL_RWclose(stream);
      error = path + ": is larger than " + std::to_string(kMaxContentFileBytes) + " bytes";
      return std::nullopt;
    }
  }
  SDL_RWclose(stream);
  return bytes;
}

// A listed path stays inside the content: relative, no "..", no empty part.
bool SafePath(const std::string& path) {
  // The trailing slash is refused here because getline gives no empty last part for "a/"; the loop
  // catches "a//b" and "../a".
  if (path.empty() || path.front() == '/' || path.back() == '/' ||
      path.find('\\') != std::string::npos)
    return false;
  std::stringstream parts(path);
  std::string part;
  while (std::getline(parts, part, '/'))
    if (part.empty() || part == "." || part == "..")
      return false;
  return true;
}

bool Write(const fs::path& file, const std::string& bytes, std::string& error) {
  std::error_code code;
  // A failure here is not tested, as the write below then fails and reports it.
  fs::create_directories(file.parent_path(), code);
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  return WriteFileAtomic(file, {data, bytes.size()}, &error);
}

// Stops at the first fault and leaves the partial folder for the caller to remove.
bool CopyAll(const std::string& from, const std::string& manifest, const fs::path& into,
             std::string& error) {
  std::stringstream lines(manifest);
  std::string line;
  std::getline(lines, line);  // the build's stamp
  for (int number = 2; std::getline(lines, line); ++number) {
    if (line.empty())
      continue;
    if (!SafePath(line)) {
      error = from + "/" + kContentManifest + ": line " + std::to_string(number) + ": '" + line +
              "' is not a path inside the content";
      return false;
    }
    const std::optional<std::string> bytes = ReadStream(from + "/" + line, error);
    if (!bytes || !Write(into / line, *bytes, error))
      return false;
  }
  return Write(into / kContentManifest, manifest, error);
}

}  // namespace

bool UnpackContent(const std::string& from, const fs::path& target, std::string& error) {
  const std::optional<std::string> manifest = ReadStream(from + "/" + kContentManifest, error);
  if (!manifest)
    return false;
  std::string unused;
  const std::optional<std::string> present =
      ReadStream((target / kContentManifest).string(), unused);
  // The whole text is compared, stamp and paths. An unreadable manifest is an empty optional,
  // which never equals a read one, so a first run goes on to copy.
  if (present == manifest)
    return true;

  std::error_code code;
  const fs::path fresh = target.string() + ".new";
  // Clears what a killed run may have left, so no old file gets into the new copy.
  fs::remove_all(fresh, code);
  if (!CopyAll(from, *manifest, fresh, error)) {
    fs::remove_all(fresh, code);
    return false;
  }
  // A rename cannot replace a folder that has files in it, so the old copy goes first. If the
  // program stops between the two steps, the next run finds no manifest and unpacks again.
  fs::remove_all(target, code);
  fs::rename(fresh, target, code);
  if (code) {
    error = "cannot put the content in " + target.string() + ": " + code.message();
    fs::remove_all(fresh, code);
    return false;
  }
  Log::Info("The content was unpacked into " + target.string());
  return true;
}

}  // namespace gb
