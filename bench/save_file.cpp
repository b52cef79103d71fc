// Saving and loading one progress record, through the file system as the game does it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/log.h"
#include "platform/data_dir.h"
#include "progress/player_data.h"
#include "progress/save_system.h"

namespace {

// Times one progress record going out and coming back in two ways: through SaveSystem in a
// temporary data directory, and through the encoder and decoder alone. Both start from the same
// record, so the two times can be set side by side.
PlayerData Record() {
  PlayerData data;
  data.playerLevel = 12;
  data.expToLevel = 10.0f;
  data.gold = 4321;
  data.startTimeBtwAd = 600.0f;
  data.zone1Cleared.fill(true);
  return data;
}

// A data directory of its own under the temporary folder, removed afterwards.
class BenchFolder {
 public:
  BenchFolder() {
    // mkdtemp writes the unique name over the six X's in place, so it needs a writable string, not
    // the temporary path.
    std::string pattern = (std::filesystem::temp_directory_path() / "gb-bench-XXXXXX").string();
    m_path = ::mkdtemp(pattern.data()) ? pattern : std::string();
    gb::SetDataDirectory(m_path);
    gb::Log::SetConsole(false);
  }
  ~BenchFolder() {
    gb::SetDataDirectory({});
    // With an error_code, remove_all reports a file system failure here instead of throwing out of
    // the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }

 private:
  std::filesystem::path m_path;
};

void BM_SaveAndLoadRecord(benchmark::State& state) {
  BenchFolder folder;
  const PlayerData data = Record();
  for (auto _ : state) {
    // Saved first, so the load in the same pass has a record to read.
    SaveSystem::SavePlayer(data);
    benchmark::DoNotOptimize(SaveSystem::LoadPlayer());
  }
}
BENCHMARK(BM_SaveAndLoadRecord)->Unit(benchmark::kMicrosecond);

void BM_EncodeAndDecodeRecord(benchmark::State& state) {
  const PlayerData data = Record();
  for (auto _ : state) {
    const auto bytes = EncodePlayerData(data);
    benchmark::DoNotOptimize(DecodePlayerData(bytes));
  }
}
BENCHMARK(BM_EncodeAndDecodeRecord);

}  // namespace
