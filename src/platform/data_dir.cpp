#include "platform/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/log.h"

#ifdef __ANDROID__
#include <SDL2/SDL_error.h>
#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>
#endif

namespace gb {

namespace {

std::filesystem::path& Override() {
  static std::filesystem::path dir;
  return dir;
}

#if !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
std::filesystem::path HomeDirectory() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') {
    return home;
  }
  const passwd* user = ::getpwuid(::getuid());
  return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : ".";
}
#endif

}  // namespace

std::filesystem::path DefaultDataDirectory() {
#ifdef __ANDROID__
  // A phone's app has one private folder, which SDL knows; the user database and XDG are not
  // there.
  if (char* pref = SDL_GetPrefPath("", "gatebreaker")) {
    std::filesystem::path dir(pref);
    SDL_free(pref);
    return dir;
  }
  Log::Error(std::string("Cannot find the app's data folder: ") + SDL_GetError());
  return ".";
#elif defined(__EMSCRIPTEN__)
  // A page keeps its data in the browser's storage, mounted there before the game starts.
  return "/data";
#else
  // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && std::filesystem::path(dataHome).is_absolute()) {
    return std::filesystem::path(dataHome) / "gatebreaker";
  }
  return HomeDirectory() / ".local" / "share" / "gatebreaker";
#endif
}

void SetDataDirectory(const std::filesystem::path& dir) {
  Override() = dir;
}

std::filesystem::path DataDirectoryPath() {
  return Override().empty() ? DefaultDataDirectory() : Override();
}

std::filesystem::path DataDirectory() {
  const std::filesystem::path dir = DataDirectoryPath();
  std::error_code code;
  std::filesystem::create_directories(dir, code);
  if (code) {
    Log::Error("Cannot create the data directory " + dir.string() + ": " + code.message());
  }
  return dir;
}

}  // namespace gb
