#pragma once
// What every game bench sets up the same way: its clocks and a save folder of its own, so a
// bench neither reads nor writes the player's saves nor fills the console.
#include <time.h>

#include <filesystem>
#include <string>

#include "engine/log.h"
#include "platform/data_dir.h"

namespace gb::bench {

inline double Clock(clockid_t id) {
  timespec t{};
  clock_gettime(id, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
/// CPU of the calling thread: a frame's own cost, whatever else the machine runs.
inline double ThreadSeconds() {
  return Clock(CLOCK_THREAD_CPUTIME_ID);
}
/// CPU of the whole process, every thread.
inline double ProcessSeconds() {
  return Clock(CLOCK_PROCESS_CPUTIME_ID);
}
inline double WallSeconds() {
  return Clock(CLOCK_MONOTONIC);
}

/// The console quiet and the data folder `name` under the temporary folder.
inline void QuietDataDir(const std::string& name) {
  gb::Log::SetConsole(false);
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::create_directories(dir);
  gb::SetDataDirectory(dir);
}

}  // namespace gb::bench
