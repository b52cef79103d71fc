/*
 * Gives save tests the raw bytes of a sample file and, built in code, a record to hold against
 * what was decoded. Paths start from GB_TEST_DATA, which the build has to define as a string.
 * Since the record is spelled out and not read from a sample, a decoding mistake cannot slip into
 * both sides of a comparison.
 */
#pragma once
// The save-file samples under tests/data/save and the record most of them hold.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "progress/player_data.h"

namespace gb::testing {

inline std::string SamplePath(const std::string& name) {
  return std::string(GB_TEST_DATA) + "/save/" + name;
}

inline std::vector<std::uint8_t> Sample(const std::string& name) {
  std::ifstream file(SamplePath(name), std::ios::binary);
  // A missing file fails the test without stopping it, and the caller then gets an empty vector.
  EXPECT_TRUE(file) << name;
  // Stream-buffer iterators hand over whitespace bytes too, which formatted reading would skip.
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// The values make_samples.cs writes (Samples.Record()).
inline PlayerData SampleRecord() {
  PlayerData d;
  d.playerLevel = 7, d.expToLevel = 10.0f, d.experience = 4.5f, d.gold = 1234, d.oldGold = 1200;
  d.moonstone = 56, d.oldMoonStone = 50;
  d.plasmaLvl = 3, d.plasmaMedallionsInHand = 2, d.plasmaMedallionsToLevel = 8;
  d.plasmaGoldToLevel = 40;
  d.defensedLvl = 2, d.defenseMedallionsInHand = 1, d.defenseMedallionsToLevel = 6;
  d.defenseGoldToLevel = 20;
  d.healthLvl = 4, d.healthMedallionsInHand = 0, d.healthMedallionsToLevel = 10;
  d.healthGoldToLevel = 80;
  d.turretLvl = 1, d.turretMedallionsInHand = 5, d.turretMedallionsToLevel = 6;
  d.turretGoldToLevel = 16;
  d.shieldLvl = 2, d.shieldMedallionsInHand = 3, d.shieldMedallionsToLevel = 12;
  d.shieldGoldToLevel = 32;
  d.turretUnlocked = true, d.shieldUnlocked = true;
  d.timeBtwAdd = 0.1f, d.startTimeBtwAd = 600.0f;
  d.zone1Cleared = {true, true, true, false, false, false, false, false, true};
  d.zone2Cleared = {true, false, false, false, false, false, false, false, false};
  d.zone5Cleared = {false, false, false, false, false, false, false, false, true};
  d.adButtonWaiting = true;
  return d;
}

}  // namespace gb::testing
