#pragma once
// PlayerData: the progress record, the one object the save file holds. Its members, their names
// and their order are those of the file; the names follow the game's original spelling
// (defensedLvl, timeBtwAdd beside startTimeBtwAd) because files written elsewhere use them.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/nrbf_value.h"

/// Cleared flags of the nine areas of one zone, area 1 first.
using ZoneCleared = std::array<bool, 9>;

struct PlayerData {
  PlayerData() = default;

  std::int32_t playerLevel = 0;
  float expToLevel = 0.0f;
  float experience = 0.0f;
  std::int32_t gold = 0;
  std::int32_t oldGold = 0;
  std::int32_t moonstone = 0;
  std::int32_t oldMoonStone = 0;
  std::int32_t plasmaLvl = 0;
  std::int32_t plasmaMedallionsInHand = 0;
  std::int32_t plasmaMedallionsToLevel = 0;
  std::int32_t plasmaGoldToLevel = 0;
  std::int32_t defensedLvl = 0;
  std::int32_t defenseMedallionsInHand = 0;
  std::int32_t defenseMedallionsToLevel = 0;
  std::int32_t defenseGoldToLevel = 0;
  std::int32_t healthLvl = 0;
  std::int32_t healthMedallionsInHand = 0;
  std::int32_t healthMedallionsToLevel = 0;
  std::int32_t healthGoldToLevel = 0;
  std::int32_t turretLvl = 0;
  std::int32_t turretMedallionsInHand = 0;
  std::int32_t turretMedallionsToLevel = 0;
  std::int32_t turretGoldToLevel = 0;
  std::int32_t shieldLvl = 0;
  std::int32_t shieldMedallionsInHand = 0;
  std::int32_t shieldMedallionsToLevel = 0;
  std::int32_t shieldGoldToLevel = 0;
  bool turretUnlocked = false;  // always false in a record the game writes; ignored on loading
  bool shieldUnlocked = false;  // likewise
  float timeBtwAdd = 0.0f;
  float startTimeBtwAd = 0.0f;
  ZoneCleared zone1Cleared{};
  ZoneCleared zone2Cleared{};
  ZoneCleared zone3Cleared{};
  ZoneCleared zone4Cleared{};
  ZoneCleared zone5Cleared{};
  bool adButtonWaiting = false;

  bool operator==(const PlayerData&) const = default;
};

/// The library record's name: the display name of the game's main code library. Readers do not
/// compare it, but .NET readers expect the standard display-name form.
inline constexpr std::string_view kGameLibraryName =
    "Gatebreaker, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

/// One member of the record: its name in the file and where it lives in the struct.
struct PlayerDataMember {
  std::string_view name;
  std::variant<std::int32_t PlayerData::*, float PlayerData::*, bool PlayerData::*,
               ZoneCleared PlayerData::*>
      field;
};

/// Visits a member's `field` with one callable per kind: std::visit(Overloaded{...}, m.field).
template <typename... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <typename... F>
Overloaded(F...) -> Overloaded<F...>;

/// The 37 members in file order; the one table the encoder, decoder and tools read.
std::span<const PlayerDataMember> PlayerDataMembers();

/// The save file's stream for `data`: header, library, the class record and its values, the five
/// zone arrays (object ids 3 to 7), message end. Equal records give equal bytes.
std::vector<std::uint8_t> EncodePlayerData(const PlayerData& data,
                                           std::string_view libraryName = kGameLibraryName);

/// A record, or why the stream does not hold one.
struct PlayerDataResult {
  std::optional<PlayerData> data;
  std::string error;
};

/// The record at the root of a parsed stream. The root must be a class named PlayerData (in any
/// namespace and library) with every member of its type; a zone array must hold at least nine
/// flags (more are dropped). Members the game does not know are ignored.
PlayerDataResult DecodePlayerData(const gb::nrbf::Graph& graph);

/// Parses and decodes a whole stream.
PlayerDataResult DecodePlayerData(std::span<const std::uint8_t> bytes);
