/*
 * Tests the player's progress from program start to disk and back: a new game, a later run,
 * damaged or missing saves, levelling and the advert timer. Adding the two components in OpenMenu
 * loads or creates the progress and saves it; Frame then drives the later save and the per-tick
 * rules. Player's values are static and outlive a World, so a second World alone means a return to
 * the menu, while ResetRun followed by a World means a new run of the program. Log lines are
 * captured before OpenMenu, because loading already writes them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/log.h"
#include "engine/world.h"
#include "platform/data_dir.h"
#include "progress/data2_save.h"
#include "progress/player.h"
#include "progress/save_system.h"

namespace fs = std::filesystem;

namespace {

class Progress : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folder.
    // Nothing creates the folder here, so tests that write files by hand make it first.
    dir = fs::temp_directory_path() / ("gb_player_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    gb::SetDataDirectory(dir);
    Player::ResetRun();
  }
  void TearDown() override {
    gb::SetDataDirectory({});
    fs::remove_all(dir);
    Player::ResetRun();
  }
  // The main menu's progress object: the mirror first, so Player finds it at creation.
  gb::GameObject& OpenMenu(gb::World& world) {
    gb::GameObject& obj = world.CreateObject("Progress");
    obj.AddComponent<Data2Save>();
    obj.AddComponent<Player>();
    return obj;
  }
  PlayerData Saved() {
    auto record = SaveSystem::LoadPlayer();
    EXPECT_TRUE(record.has_value());
    return record.value_or(PlayerData{});
  }
  fs::path dir;
};

TEST_F(Progress, AFirstRunStartsANewGameAndSavesItAtOnce) {
  gb::LogCapture log;
  gb::World world;
  OpenMenu(world);
  ASSERT_TRUE(fs::exists(dir / "data2Save.zentovar"));
  ASSERT_GE(log.lines().size(), 2u);
  // No frame has run yet: the save and both log lines come from adding the components alone.
  EXPECT_EQ(log.lines()[0].text, "Save Progress called");
  EXPECT_EQ(log.lines()[1].text, "New Data bool is = False");

  const PlayerData r = Saved();
  EXPECT_EQ(r.playerLevel, 1);
  EXPECT_EQ(r.gold, 30);
  EXPECT_EQ(r.moonstone, 10);
  EXPECT_EQ(std::vector<int>({r.plasmaLvl, r.defensedLvl, r.healthLvl, r.turretLvl, r.shieldLvl}),
            std::vector<int>({1, 1, 1, 1, 1}));
  EXPECT_EQ(std::vector<int>({r.plasmaMedallionsToLevel, r.defenseMedallionsToLevel,
                              r.healthMedallionsToLevel, r.turretMedallionsToLevel,
                              r.shieldMedallionsToLevel}),
            std::vector<int>({4, 4, 4, 6, 6}));
  EXPECT_EQ(std::vector<int>({r.plasmaGoldToLevel, r.defenseGoldToLevel, r.healthGoldToLevel,
                              r.turretGoldToLevel, r.shieldGoldToLevel}),
            std::vector<int>({10, 10, 10, 16, 16}));
  EXPECT_FLOAT_EQ(r.expToLevel, 10.0f);
  EXPECT_FLOAT_EQ(r.startTimeBtwAd, 600.0f);
  // Waiting with nothing left on the clock: the first tick of a new game therefore ends the wait
  // and sets the clock to 600.
  EXPECT_TRUE(r.adButtonWaiting);
  EXPECT_FLOAT_EQ(r.timeBtwAdd, 0.0f);
  EXPECT_EQ(r.zone1Cleared, ZoneCleared{});
  EXPECT_FALSE(Player::newData);
}

TEST_F(Progress, ASecondRunLoadsRewritesAtOnceAndAgainThreeSecondsLater) {
  {
    gb::World world;
    OpenMenu(world);
  }
  Player::ResetRun();  // a new run of the program
  Player::gold = 999;  // what a new run has before loading is not what it keeps
  gb::LogCapture log;
  gb::World world;
  OpenMenu(world);
  EXPECT_EQ(Player::gold, 30);
  EXPECT_FALSE(Player::newData);
  EXPECT_EQ(log.Count("Save Progress called"), 1) << "the load rewrites the file at once";
  EXPECT_EQ(log.Count("New Data bool is = False"), 0);

  Player::gold = 55;
  // 181 frames of 1/60 s make about 3.02 s; the one beyond 180 covers rounding in the summed time.
  for (int i = 0; i < 60 * 3 + 1; ++i)
    world.Frame(1.0f / 60);
  EXPECT_EQ(log.Count("OpenSceneSave called"), 1);
  EXPECT_EQ(Saved().gold, 55);
}

TEST_F(Progress, ReturningToTheMenuInARunNeverReloads) {
  {
    gb::World world;
    OpenMenu(world);
  }
  PlayerData changed = Saved();
  changed.gold = 5000;
  SaveSystem::SavePlayer(changed);
  // There is no ResetRun before this, so it is still the same run: the 77 in memory must win over
  // the 5000 on disk.
  Player::gold = 77;
  gb::World world;
  OpenMenu(world);
  EXPECT_EQ(Player::gold, 77);
}

TEST_F(Progress, TheRecordNeverCarriesTheUnlockFlags) {
  gb::World world;
  gb::GameObject& obj = OpenMenu(world);
  auto* mirror = obj.GetComponent<Data2Save>();
  // Both flags are raised on the very component whose SaveProgress is called, so a false in the
  // file shows that saving leaves them out, not that they were never set.
  mirror->turretUnlocked = true;
  mirror->shieldUnlocked = true;
  mirror->SaveProgress();
  EXPECT_FALSE(Saved().turretUnlocked);
  EXPECT_FALSE(Saved().shieldUnlocked);
}

TEST_F(Progress, ADamagedSaveIsKeptAsideAndANewGameStarts) {
  fs::create_directories(dir);
  std::ofstream(dir / "data2Save.zentovar", std::ios::binary) << "not a progress record";
  gb::LogCapture log;
  gb::World world;
  OpenMenu(world);
  EXPECT_EQ(Player::gold, 30);
  EXPECT_GE(log.Count(gb::LogLevel::Error), 1);
  int kept = 0;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().starts_with("data2Save.zentovar.damaged-"))
      ++kept;
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(Saved().gold, 30) << "the new game has a file of its own";
}

TEST_F(Progress, ADamagedSaveWithAGoodBackupStartsFromTheBackupsValues) {
  {
    gb::World world;
    OpenMenu(world);  // a new game, saved
  }
  PlayerData later = Saved();
  later.gold = 4321;
  SaveSystem::SavePlayer(later);  // the new game's file becomes the backup
  std::ofstream(dir / "data2Save.zentovar", std::ios::binary) << "damaged at the worst moment";

  Player::ResetRun();  // the next run
  gb::LogCapture log;
  gb::World world;
  OpenMenu(world);
  // 30 is also a new game's gold, so the two log checks below are what tell the backup from a
  // fresh start. The 4321 saved last is lost with the damaged file.
  EXPECT_EQ(Player::gold, 30) << "the backup's values, not a new game's or the damaged file's";
  EXPECT_FALSE(Player::newData);
  EXPECT_EQ(log.Count("New Data bool is = False"), 0);
  EXPECT_TRUE(log.Contains("Loaded the backup"));
  EXPECT_EQ(Saved().gold, 30) << "and they are saved again at once";
}

// The backup is the player's progress whenever the save is gone; a new game never replaces it.
TEST_F(Progress, AMissingSaveOrALinkToNothingLoadsTheBackupWhichNoSaveThenOverwrites) {
  for (const bool link : {false, true}) {
    SCOPED_TRACE(link ? "a link to nothing" : "no save file");
    // Both passes start from an empty folder. The record is then saved twice because the first
    // save has no earlier file to turn into a backup.
    fs::remove_all(dir);
    fs::create_directories(dir);
    PlayerData earned;
    earned.playerLevel = 5;
    earned.gold = 555;
    SaveSystem::SavePlayer(earned);
    SaveSystem::SavePlayer(earned);  // the first file becomes the backup
    fs::remove(dir / "data2Save.zentovar");
    // A link whose target is missing counts as not existing when it is followed, yet its name is
    // taken in the folder.
    if (link)
      fs::create_symlink(dir / "gone", dir / "data2Save.zentovar");
    // Loading is done once per run, so without this reset the menu would keep the values already
    // in memory.
    Player::ResetRun();
    gb::LogCapture log;
    gb::World world;
    OpenMenu(world);
    for (int i = 0; i < 4 * 60; ++i)
      world.Frame(1 / 60.f);  // past the menu's 3 s save
    EXPECT_EQ(Player::gold, 555);
    EXPECT_EQ(log.Count("New Data bool is = False"), 0);
    EXPECT_TRUE(log.Contains("in place of the missing save"));
    EXPECT_EQ(Saved().gold, 555);
    const auto backup = SaveSystem::ReadRecordFile(SaveSystem::BackupPath());
    ASSERT_TRUE(backup.data.has_value());
    EXPECT_EQ(backup.data->gold, 555);
  }
}

TEST_F(Progress, ASaveAndABackupBothDamagedAreBothKeptAsideUntouched) {
  fs::create_directories(dir);
  std::ofstream(dir / "data2Save.zentovar", std::ios::binary) << "damaged save";
  std::ofstream(dir / "data2Save.zentovar.bak", std::ios::binary) << "damaged backup";
  gb::World world;
  OpenMenu(world);
  // Four seconds of frames go past the menu's save at 3 s, which must not disturb the files set
  // aside.
  for (int i = 0; i < 4 * 60; ++i)
    world.Frame(1 / 60.f);
  EXPECT_EQ(Player::gold, 30) << "a new game";
  std::vector<std::string> kept;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().find(".damaged-") != std::string::npos) {
      std::ifstream in(entry.path());
      kept.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"damaged backup", "damaged save"}));
}

TEST_F(Progress, OneLevelPerTickHoweverFarExperienceWent) {
  struct Case {
    float experience;
    int levels;
    float left;
    int level = 0;  // set before the tick, when not 0
  };
  // A level costs 10 and empties the experience: 25 gives one level and leaves 0, not 15. At the
  // largest int the level stays put, but the experience is still spent. The worlds share Player's
  // static values, so levels are counted as the difference across the tick.
  for (const Case c : {Case{9.9f, 0, 9.9f}, Case{10.0f, 1, 0.0f}, Case{25.0f, 1, 0.0f},
                       Case{10.0f, 0, 0.0f, std::numeric_limits<int>::max()}}) {
    gb::World world;
    OpenMenu(world);
    world.Frame(0.01f);
    if (c.level != 0)
      Player::playerLevel = c.level;  // at the top, a level-up cannot overflow
    const int before = Player::playerLevel;
    Player::experience = c.experience;
    world.Frame(0.01f);
    EXPECT_EQ(Player::playerLevel - before, c.levels) << c.experience;
    EXPECT_FLOAT_EQ(Player::experience, c.left) << c.experience;
    EXPECT_FLOAT_EQ(Player::expToLevel, 10.0f);
  }
}

TEST_F(Progress, TheAdvertCoolDownRunsInGameTimeWhileTheButtonWaits) {
  gb::World world;
  OpenMenu(world);
  world.Frame(0.01f);  // a new game: the first tick clears the waiting flag at once
  EXPECT_FALSE(Player::adButtonWaiting);
  EXPECT_FLOAT_EQ(Player::timeBtwAdd, 600.0f);

  Player::adButtonWaiting = true;  // the store showed an advert
  // 100 frames of 0.1 s take 10 s off the 600; the tolerance absorbs float rounding. The same
  // frames with a time scale of 0 must then take off nothing.
  for (int i = 0; i < 100; ++i)
    world.Frame(0.1f);
  EXPECT_NEAR(Player::timeBtwAdd, 590.0f, 0.05f);
  world.time().timeScale = 0;
  for (int i = 0; i < 100; ++i)
    world.Frame(0.1f);
  EXPECT_NEAR(Player::timeBtwAdd, 590.0f, 0.05f);
  world.time().timeScale = 1;
  Player::timeBtwAdd = 0.05f;
  // The first frame uses up the 0.05 s, and the second gives a tick that starts with the clock
  // spent, so it does not matter in which of the two the flag clears.
  world.Frame(0.1f);
  world.Frame(0.1f);
  EXPECT_FALSE(Player::adButtonWaiting);
  EXPECT_FLOAT_EQ(Player::timeBtwAdd, 600.0f);
}

}  // namespace
