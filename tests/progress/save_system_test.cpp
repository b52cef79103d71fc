/*
 * Drives saving and loading against real files in a temporary folder and checks three things after
 * each step: the returned status, the bytes left on disk and the lines logged. The tests damage or
 * replace the save behind the save system's back, then load it, so the order of writes decides
 * what the save and its backup hold. Log counts cover everything since the last Clear, which is
 * why the log is cleared just before the step under test.
 */
#include "progress/save_system.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <regex>

#include "engine/log.h"
#include "platform/data_dir.h"
#include "platform/files.h"
#include "platform/temp_folder.h"
#include "progress/progress_limits.h"
#include "progress/save_samples.h"

namespace {

using gb::testing::Sample;
using gb::testing::SampleRecord;

// Replaces the whole file. The stream is a temporary that closes at the end of the statement, so
// the bytes are on disk before the next call reads them.
void Put(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> Get(const std::filesystem::path& path) {
  return gb::ReadFile(path, SIZE_MAX).bytes;
}

class SaveSystemTest : public ::testing::Test {
 protected:
  // The data directory is a global setting. m_folder is a member, so it already exists when this
  // body runs, and the destructor body clears the setting before the folder object is destroyed.
  SaveSystemTest() { gb::SetDataDirectory(m_folder.path()); }
  ~SaveSystemTest() override { gb::SetDataDirectory({}); }

  std::filesystem::path SaveFile() const { return m_folder / "data2Save.zentovar"; }
  // Counts direct entries of any kind, so a stray working file would show up as well as saves.
  std::size_t FilesInFolder() const {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(m_folder.path()), {}));
  }

  gb::testing::TempFolder m_folder;
  gb::LogCapture m_log;
};

TEST_F(SaveSystemTest, ASavedRecordLoadsBackAndResavesToTheSameBytes) {
  EXPECT_EQ(SaveSystem::SavePath(), SaveFile());
  SaveSystem::SavePlayer(SampleRecord());
  const auto saved = Get(SaveFile());
  EXPECT_EQ(saved, EncodePlayerData(SampleRecord()));

  const SaveLoadResult loaded = SaveSystem::Load();
  ASSERT_EQ(loaded.status, SaveLoadStatus::Loaded) << loaded.error;
  EXPECT_EQ(*loaded.data, SampleRecord());
  // Saving what was just loaded moves the first file to the backup, so both files must now hold
  // the same bytes.
  SaveSystem::SavePlayer(*SaveSystem::LoadPlayer());
  EXPECT_EQ(Get(SaveFile()), saved);
  EXPECT_EQ(Get(SaveSystem::BackupPath()), saved) << "the replaced file is the backup";
  // The two entries are the save and its backup; saving leaves nothing else behind.
  EXPECT_EQ(FilesInFolder(), 2u);
  EXPECT_EQ(m_log.Count(gb::LogLevel::Error), 0);
}

TEST_F(SaveSystemTest, WithoutAFileLoadingLogsWhereItLookedAndYieldsNothing) {
  EXPECT_FALSE(SaveSystem::SaveFileExists());
  EXPECT_EQ(SaveSystem::Load().status, SaveLoadStatus::NotFound);
  EXPECT_FALSE(SaveSystem::LoadPlayer());
  // Load and LoadPlayer each log the line once, which makes two; asking SaveFileExists adds none.
  EXPECT_EQ(m_log.Count("Save file not found in" + SaveFile().string()), 2);
}

TEST_F(SaveSystemTest, AFileThatIsNotAProgressRecordIsKeptAsideForANewGame) {
  auto truncated = EncodePlayerData(SampleRecord());
  // Half of a valid encoding starts out right and then breaks off, unlike the garbage case, which
  // is wrong from its first bytes.
  truncated.resize(truncated.size() / 2);
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"garbage", {'h', 'e', 'l', 'l', 'o'}},
      {"truncated", truncated},
      {"another root class", Sample("mono_settings.bin")},
      {"null zone array", Sample("mono_null_zone.bin")},
      {"short zone array", Sample("mono_short_zone.bin")},
      {"too large", std::vector<std::uint8_t>(SaveSystem::kMaxFileBytes + 1, 0)},
  };
  // The time in the name is only exact to a second, and several cases can run within one, so a
  // counter such as -1 may follow it. regex_match has to cover the whole name.
  const std::regex asideName(R"(data2Save\.zentovar\.damaged-\d{8}T\d{6}Z(-\d+)?)");
  // The cases share one folder and no backup is ever made in it, so each load ends in KeptAside
  // and the files pile up for the count at the end.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Put(SaveFile(), c.bytes);
    m_log.Clear();
    const SaveLoadResult result = SaveSystem::Load();
    ASSERT_EQ(result.status, SaveLoadStatus::KeptAside);
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    EXPECT_EQ(result.keptAs.parent_path(), m_folder.path());
    EXPECT_TRUE(std::regex_match(result.keptAs.filename().string(), asideName)) << result.keptAs;
    // The kept file must match byte for byte, even the one that is a single byte over the size
    // limit.
    EXPECT_EQ(Get(result.keptAs), c.bytes);
    ASSERT_EQ(m_log.Count(gb::LogLevel::Error), 1);
    EXPECT_TRUE(m_log.Contains("kept it as " + result.keptAs.string()));
    EXPECT_TRUE(m_log.Contains(result.error));
  }
  // Every damaged file is still there, none replaced by a later one.
  EXPECT_EQ(FilesInFolder(), std::size(cases));
}

TEST_F(SaveSystemTest, ADamagedSaveIsKeptAsideAndTheBackupLoadsInItsPlace) {
  PlayerData earlier = SampleRecord();
  // Gold of 777 against the sample's 1234 tells the two records apart, so later checks show which
  // one was loaded.
  earlier.gold = 777;
  SaveSystem::SavePlayer(earlier);
  EXPECT_FALSE(std::filesystem::exists(SaveSystem::BackupPath())) << "nothing to back up yet";
  SaveSystem::SavePlayer(SampleRecord());
  EXPECT_EQ(SaveSystem::BackupPath(), m_folder / "data2Save.zentovar.bak");
  EXPECT_EQ(Get(SaveSystem::BackupPath()), EncodePlayerData(earlier));

  // A damaged save never becomes the backup.
  const std::vector<std::uint8_t> damaged{'b', 'a', 'd'};
  Put(SaveFile(), damaged);
  SaveSystem::SavePlayer(SampleRecord());
  EXPECT_EQ(Get(SaveSystem::BackupPath()), EncodePlayerData(earlier));

  // The save just above put a good file back, so it has to be damaged again before loading.
  Put(SaveFile(), damaged);
  m_log.Clear();
  const SaveLoadResult loaded = SaveSystem::Load();
  ASSERT_EQ(loaded.status, SaveLoadStatus::Loaded);
  EXPECT_TRUE(loaded.fromBackup);
  EXPECT_EQ(*loaded.data, earlier);
  EXPECT_EQ(Get(loaded.keptAs), damaged) << "the damaged file is kept aside as before";
  EXPECT_EQ(m_log.Count(gb::LogLevel::Error), 1);
  EXPECT_TRUE(m_log.Contains("Loaded the backup " + SaveSystem::BackupPath().string()));

  // A backup that is damaged too leaves a new game.
  Put(SaveFile(), damaged);
  // With both files damaged there is nothing to fall back on, so the status is KeptAside and not
  // Loaded.
  Put(SaveSystem::BackupPath(), damaged);
  m_log.Clear();
  EXPECT_EQ(SaveSystem::Load().status, SaveLoadStatus::KeptAside);
  EXPECT_TRUE(m_log.Contains("does not load either"));
}

TEST_F(SaveSystemTest, ValuesOutOfRangeAreClampedWhenASaveIsRead) {
  // These must stay constexpr: the lambdas below read them without a capture, and only lambdas
  // without captures convert to function pointers.
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // Finite values and infinities go to the nearest bound: level -5 becomes 1 and an infinite
  // experience becomes kMaxExperience. NaN has no nearest bound, so it becomes a fixed value, 10
  // for expToLevel and 600 for startTimeBtwAd.
  const struct {
    const char* member;
    void (*spoil)(PlayerData&);
    bool (*sane)(const PlayerData&);
  } cases[] = {
      {"playerLevel", [](PlayerData& d) { d.playerLevel = 2147483647; },
       [](const PlayerData& d) { return d.playerLevel == ProgressLimits::kMaxLevel; }},
      {"plasmaLvl", [](PlayerData& d) { d.plasmaLvl = -5; },
       [](const PlayerData& d) { return d.plasmaLvl == 1; }},
      {"healthLvl", [](PlayerData& d) { d.healthLvl = 2147483647; },
       [](const PlayerData& d) { return d.healthLvl == ProgressLimits::kMaxLevel; }},
      {"gold", [](PlayerData& d) { d.gold = -1; }, [](const PlayerData& d) { return d.gold == 0; }},
      {"moonstone", [](PlayerData& d) { d.moonstone = 2147483647; },
       [](const PlayerData& d) { return d.moonstone == ProgressLimits::kMaxAmount; }},
      {"turretMedallionsToLevel", [](PlayerData& d) { d.turretMedallionsToLevel = 0; },
       [](const PlayerData& d) { return d.turretMedallionsToLevel == 1; }},
      {"expToLevel", [](PlayerData& d) { d.expToLevel = 0; },
       [](const PlayerData& d) { return d.expToLevel == 1.0f; }},
      {"expToLevel", [](PlayerData& d) { d.expToLevel = kNaN; },
       [](const PlayerData& d) { return d.expToLevel == 10.0f; }},
      {"experience", [](PlayerData& d) { d.experience = kInf; },
       [](const PlayerData& d) { return d.experience == ProgressLimits::kMaxExperience; }},
      {"timeBtwAdd", [](PlayerData& d) { d.timeBtwAdd = -kInf; },
       [](const PlayerData& d) { return d.timeBtwAdd == 0.0f; }},
      {"startTimeBtwAd", [](PlayerData& d) { d.startTimeBtwAd = kNaN; },
       [](const PlayerData& d) { return d.startTimeBtwAd == 600.0f; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.member);
    PlayerData record = SampleRecord();
    c.spoil(record);
    // The spoiled value reaches the file as it is, otherwise the load would have nothing to clamp
    // or warn about.
    ASSERT_TRUE(SaveSystem::WriteRecordFile(SaveFile(), record));
    m_log.Clear();
    const SaveLoadResult loaded = SaveSystem::Load();
    ASSERT_EQ(loaded.status, SaveLoadStatus::Loaded) << loaded.error;
    EXPECT_TRUE(c.sane(*loaded.data));
    // Everything else is as it was.
    PlayerData expected = *loaded.data;
    // Spoiling the loaded record again undoes the clamp on that one member, so any remaining
    // difference from the written record is an unwanted change elsewhere.
    c.spoil(expected);
    // Compares encoded bytes because NaN is not equal to itself, so comparing the records' floats
    // would fail in the NaN cases.
    EXPECT_EQ(EncodePlayerData(expected), EncodePlayerData(record));
    EXPECT_EQ(m_log.Count(gb::LogLevel::Warning), 1);
    EXPECT_TRUE(m_log.Contains(std::string("brought into range: ") + c.member));
  }
  // A record the game wrote needs nothing of the kind.
  SaveSystem::SavePlayer(SampleRecord());
  m_log.Clear();
  EXPECT_EQ(*SaveSystem::LoadPlayer(), SampleRecord());
  EXPECT_EQ(m_log.Count(gb::LogLevel::Warning), 0);
}

TEST_F(SaveSystemTest, AFolderInPlaceOfTheSaveFileIsLeftWhereItIs) {
  // A folder under the save's name is something that exists but cannot be read as a file, so it is
  // reported as Unreadable and not moved aside like a damaged save.
  std::filesystem::create_directory(SaveFile());
  const SaveLoadResult result = SaveSystem::Load();
  EXPECT_EQ(result.status, SaveLoadStatus::Unreadable);
  EXPECT_TRUE(std::filesystem::is_directory(SaveFile()));
  EXPECT_EQ(m_log.Count(gb::LogLevel::Error), 1);

  // The call hands nothing back here, so the log line is what shows that the save failed.
  SaveSystem::SavePlayer(SampleRecord());
  EXPECT_TRUE(std::filesystem::is_directory(SaveFile()));
  EXPECT_TRUE(m_log.Contains("Could not save progress"));
}

}  // namespace
