#include "progress/player.h"

#include "engine/log.h"
#include "progress/data2_save.h"
#include "progress/progress_limits.h"
#include "progress/purchase_journal.h"
#include "progress/save_system.h"

void Player::ResetRun() {
  playerLevel = 0;
  expToLevel = 10.0f;
  experience = 0.0f;
  gold = oldGold = moonstone = oldMoonStone = 0;
  plasmaLvl = plasmaMedallionsInHand = plasmaMedallionsToLevel = plasmaGoldToLevel = 0;
  defensedLvl = defenseMedallionsInHand = defenseMedallionsToLevel = defenseGoldToLevel = 0;
  healthLvl = healthMedallionsInHand = healthMedallionsToLevel = healthGoldToLevel = 0;
  turretLvl = turretMedallionsInHand = turretMedallionsToLevel = turretGoldToLevel = 0;
  shieldLvl = shieldMedallionsInHand = shieldMedallionsToLevel = shieldGoldToLevel = 0;
  timeBtwAdd = 0.0f;
  startTimeBtwAd = 600.0f;
  zone1Cleared = zone2Cleared = zone3Cleared = zone4Cleared = zone5Cleared = ZoneCleared{};
  newData = adButtonWaiting = canLoad = true;
  Data2Save::savingBlocked = false;
  Data2Save::savingBlockedReason.clear();
  Data2Save::lastSaveError.clear();
  PurchaseJournal::ResetRun();
}

// Leaves expToLevel, the medallions in hand and the cool-down alone, so it counts on them still
// holding their start values.
void Player::NewGame() {
  newData = false;
  canLoad = false;
  playerLevel = 1;
  experience = 0;
  plasmaLvl = healthLvl = defensedLvl = turretLvl = shieldLvl = 1;
  moonstone = 10;
  gold = 30;
  plasmaMedallionsToLevel = 4;
  plasmaGoldToLevel = 10;
  defenseMedallionsToLevel = 4;
  defenseGoldToLevel = 10;
  healthMedallionsToLevel = 4;
  healthGoldToLevel = 10;
  turretMedallionsToLevel = 6;
  turretGoldToLevel = 16;
  shieldMedallionsToLevel = 6;
  shieldGoldToLevel = 16;
  zone1Cleared = zone2Cleared = zone3Cleared = zone4Cleared = zone5Cleared = ZoneCleared{};
}

void Player::Awake() {
  data2Save = GetComponent<Data2Save>();
  if (!data2Save) {
    gb::Log::Error("Player on '" + gameObject().path() + "' has no Data2Save beside it");
    return;
  }
  // A save that is gone with its backup beside it loads the backup: a new game's first save
  // would otherwise be the file the next save keeps as the backup.
  if (SaveSystem::AnySaveExists() && canLoad) {
    canLoad = false;
    // A file that holds no progress record has been kept aside by now: a new game follows,
    // and its save cannot overwrite what the player had.
    if (data2Save->LoadData() == SaveLoadStatus::Loaded)
      return;
  } else if (!newData) {
    return;
  }
  NewGame();
  data2Save->SaveProgress();
  gb::Log::Info("New Data bool is = False");
}

void Player::Start() {
  // Rewards a match paid just before the menu opened reach the file through this save.
  if (data2Save)
    data2Save->MarkSavePending();
  Invoke("OpenSceneSave", 3.0f);
}

void Player::Update() {
  // Surplus experience is dropped: 13 against a threshold of 10 gives one level and 0 experience.
  if (experience >= expToLevel) {
    experience = 0;
    playerLevel = AddClamped(playerLevel, 1);
  }
  // From the start values, 0 seconds left and waiting, the first frame refills the timer to 600
  // and ends the wait.
  if (adButtonWaiting) {
    if (timeBtwAdd <= 0) {
      timeBtwAdd = startTimeBtwAd;
      adButtonWaiting = false;
    } else {
      timeBtwAdd -= time().deltaTime;
    }
  } else {
    timeBtwAdd = startTimeBtwAd;
  }
}

void Player::OpenSceneSave() {
  if (data2Save)
    data2Save->SaveProgress();
  gb::Log::Info("OpenSceneSave called");
}

GB_REFLECT(Player) {
  gb::Reflect<Player>("Player").Message("OpenSceneSave", &Player::OpenSceneSave);
}
