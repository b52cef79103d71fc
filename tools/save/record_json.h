#pragma once
// The progress record as JSON, for players and testers who read or edit a save file by hand.
#include <string>
#include <string_view>

#include "progress/player_data.h"

/// One JSON object with the 37 members in file order. Floats take their shortest form that reads
/// back to the same value; the non-finite ones, which JSON lacks, are "NaN", "Infinity" and
/// "-Infinity". Zone arrays are arrays of nine true/false values.
std::string RecordToJson(const PlayerData& data);

/// The record a JSON object spells out; every member must be there with its type, and nothing
/// else. The error names the member at fault.
PlayerDataResult RecordFromJson(std::string_view text);
