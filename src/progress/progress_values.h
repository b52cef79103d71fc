#pragma once
// The 35 progress values that Player (static fields), Data2Save (its mirror) and PlayerData (the
// record) share by name: everything but turretUnlocked, shieldUnlocked, newData and canLoad.
// One list, so a copy between any two of them cannot miss a value.
// clang-format off
#define GB_PROGRESS_VALUES(X)                                                                   \
  X(playerLevel) X(expToLevel) X(experience) X(gold) X(oldGold) X(moonstone) X(oldMoonStone)    \
  X(plasmaLvl) X(plasmaMedallionsInHand) X(plasmaMedallionsToLevel) X(plasmaGoldToLevel)        \
  X(defensedLvl) X(defenseMedallionsInHand) X(defenseMedallionsToLevel) X(defenseGoldToLevel)   \
  X(healthLvl) X(healthMedallionsInHand) X(healthMedallionsToLevel) X(healthGoldToLevel)        \
  X(turretLvl) X(turretMedallionsInHand) X(turretMedallionsToLevel) X(turretGoldToLevel)        \
  X(shieldLvl) X(shieldMedallionsInHand) X(shieldMedallionsToLevel) X(shieldGoldToLevel)        \
  X(timeBtwAdd) X(startTimeBtwAd) X(zone1Cleared) X(zone2Cleared) X(zone3Cleared)              \
  X(zone4Cleared) X(zone5Cleared) X(adButtonWaiting)
// clang-format on
