#pragma once
// The player's lasting progress, as the static fields every subsystem reads and changes, and
// the component on the main menu's progress object that loads them (or starts a new game),
// saves them 3 s after the menu opens, raises the hero's level and runs the store's advert
// cool-down.
#include "engine/object.h"
#include "progress/player_data.h"

class Data2Save;

class Player : public gb::Component {
 public:
  static inline int playerLevel = 0;
  static inline float expToLevel = 10.0f;
  static inline float experience = 0.0f;
  static inline int gold = 0;
  static inline int oldGold = 0;
  static inline int moonstone = 0;
  static inline int oldMoonStone = 0;
  static inline int plasmaLvl = 0;
  static inline int plasmaMedallionsInHand = 0;
  static inline int plasmaMedallionsToLevel = 0;
  static inline int plasmaGoldToLevel = 0;
  static inline int defensedLvl = 0;
  static inline int defenseMedallionsInHand = 0;
  static inline int defenseMedallionsToLevel = 0;
  static inline int defenseGoldToLevel = 0;
  static inline int healthLvl = 0;
  static inline int healthMedallionsInHand = 0;
  static inline int healthMedallionsToLevel = 0;
  static inline int healthGoldToLevel = 0;
  static inline int turretLvl = 0;
  static inline int turretMedallionsInHand = 0;
  static inline int turretMedallionsToLevel = 0;
  static inline int turretGoldToLevel = 0;
  static inline int shieldLvl = 0;
  static inline int shieldMedallionsInHand = 0;
  static inline int shieldMedallionsToLevel = 0;
  static inline int shieldGoldToLevel = 0;
  /// Seconds left of the store advert cool-down, and its length.
  static inline float timeBtwAdd = 0.0f;
  static inline float startTimeBtwAd = 600.0f;
  static inline ZoneCleared zone1Cleared{};
  static inline ZoneCleared zone2Cleared{};
  static inline ZoneCleared zone3Cleared{};
  static inline ZoneCleared zone4Cleared{};
  static inline ZoneCleared zone5Cleared{};
  /// True while no progress has been set up or loaded in this run.
  static inline bool newData = true;
  static inline bool adButtonWaiting = true;

  /// Load or new game.
  void Awake() override;
  void Start() override;
  /// The level-up rule, then the advert cool-down.
  void Update() override;

  void OpenSceneSave();

  /// Every progress value back to its value at program start (a new run, for tests).
  static void ResetRun();

 private:
  GB_REFLECT_FRIEND(Player);
  static void NewGame();
  static inline bool canLoad = true;
  gb::Handle<Data2Save> data2Save;
};
