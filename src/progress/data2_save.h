#pragma once
// The mirror of the progress values that is written to the save file: its fields hold the
// values as they were at the last save.
#include "engine/object.h"
#include "progress/player_data.h"
#include "progress/save_system.h"

class Data2Save : public gb::Component {
 public:
  int playerLevel = 0;
  float expToLevel = 0.0f;
  float experience = 0.0f;
  int gold = 0;
  int oldGold = 0;
  int moonstone = 0;
  int oldMoonStone = 0;
  int plasmaLvl = 0;
  int plasmaMedallionsInHand = 0;
  int plasmaMedallionsToLevel = 0;
  int plasmaGoldToLevel = 0;
  int defensedLvl = 0;
  int defenseMedallionsInHand = 0;
  int defenseMedallionsToLevel = 0;
  int defenseGoldToLevel = 0;
  int healthLvl = 0;
  int healthMedallionsInHand = 0;
  int healthMedallionsToLevel = 0;
  int healthGoldToLevel = 0;
  int turretLvl = 0;
  int turretMedallionsInHand = 0;
  int turretMedallionsToLevel = 0;
  int turretGoldToLevel = 0;
  int shieldLvl = 0;
  int shieldMedallionsInHand = 0;
  int shieldMedallionsToLevel = 0;
  int shieldGoldToLevel = 0;
  /// Never written by the game; a record always stores them false.
  bool turretUnlocked = false;
  bool shieldUnlocked = false;
  float timeBtwAdd = 0.0f;
  float startTimeBtwAd = 0.0f;
  ZoneCleared zone1Cleared{};
  ZoneCleared zone2Cleared{};
  ZoneCleared zone3Cleared{};
  ZoneCleared zone4Cleared{};
  ZoneCleared zone5Cleared{};
  bool newData = false;
  bool adButtonWaiting = false;

  /// Copies the progress values here and writes the save file; false when it was not written.
  bool SaveProgress();
  /// The record a save would write now.
  static PlayerData CurrentRecord();
  /// Reads the save file into the progress values and rewrites it at once. Anything but a
  /// loaded record leaves the progress values alone; the status says why.
  SaveLoadStatus LoadData();

  /// A delayed save has been promised (the menu's 3 s save, an upgrade's, the store's). Until
  /// a save runs it is written at once when the scene unloads, the game quits, time stands
  /// still (a pause) or the game loses focus: a delayed save never dies with its scene.
  void MarkSavePending() { m_savePending = true; }
  bool savePending() const { return m_savePending; }
  /// Writes every promised save now (the program loses focus or quits).
  static void WritePendingSaves(gb::World& world);

  void Update() override;
  void OnDestroy() override;

  /// Saving is off for the rest of the run: the save file is there but can be neither read nor
  /// moved aside, and writing would destroy it.
  static inline bool savingBlocked = false;
  /// Why, in the words of the save system (the menu's notice shows it).
  static inline std::string savingBlockedReason;
  /// Why the last save failed (a full disk, a folder that cannot be written); empty once a
  /// save succeeds. The menu's and the match's notices show it.
  static inline std::string lastSaveError;

 private:
  bool m_savePending = false;
};
