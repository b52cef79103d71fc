/*
 * Tests the conversion between PlayerData and the .NET binary stream in both directions. Encoding
 * is compared with a sample file written by Mono and checked byte by byte at computed offsets.
 * Decoding is run on sample files and on streams that WriteLayout builds with Writer, which vary
 * the order and kind of records while keeping the values. Streams that hold no usable record must
 * give an error that names the cause.
 */
#include "progress/player_data.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/nrbf_writer.h"
#include "progress/save_samples.h"

namespace {

using gb::nrbf::BinaryType;
using gb::nrbf::MemberDecl;
using gb::nrbf::PrimitiveType;
using gb::nrbf::RecordType;
using gb::nrbf::Writer;
using gb::testing::Sample;
using gb::testing::SampleRecord;

constexpr std::string_view kMonoLibrary =
    "SaveSampleWriter, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Mono lays the record out exactly as the game does, so with its library name our bytes must be
// its bytes: every record, member name, kind, type, id and value.
TEST(PlayerData, EncodingIsTheStreamMonoWritesForTheSameRecord) {
  const auto mono = Sample("mono_record.bin");
  const PlayerDataResult decoded = DecodePlayerData(mono);
  ASSERT_TRUE(decoded.data) << decoded.error;
  EXPECT_EQ(*decoded.data, SampleRecord());
  // The library name is the one part that differs between the two programs, so it is passed in;
  // the rest must match without help.
  EXPECT_EQ(EncodePlayerData(*decoded.data, kMonoLibrary), mono);
}

TEST(PlayerData, StreamHasTheRecordsAndSizesOfTheSaveFile) {
  const auto bytes = EncodePlayerData(SampleRecord());
  // The 6 bytes are the record type (1), the library id (4) and the name's length prefix (1). One
  // prefix byte is enough only while the name is shorter than 128 bytes.
  const std::size_t library = 6 + kGameLibraryName.size();
  // 942 is the sum of the parts apart from the library: header 17, class record 685, values 144,
  // five arrays of 19 bytes and the end record of 1. A new member changes several of these numbers
  // and the offsets below.
  ASSERT_EQ(bytes.size(), 942 + library);

  // Record type 0, root id 1, header id -1, then version 1.0, each number as four bytes with the
  // lowest first: 17 bytes in all.
  const std::vector<std::uint8_t> header{0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF,
                                         1, 0, 0, 0, 0, 0,    0,    0};
  EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin()));
  EXPECT_EQ(bytes[17], 12);  // library record, id 2, then the name
  EXPECT_EQ(bytes[18], 2);
  EXPECT_EQ(bytes[22], kGameLibraryName.size());

  const std::size_t classStart = 17 + library;
  const std::size_t valuesStart = classStart + 685;
  EXPECT_EQ(bytes[classStart], 5);
  EXPECT_EQ(bytes[classStart + 1], 1);   // object id 1
  EXPECT_EQ(bytes[valuesStart - 4], 2);  // library id closes the class record
  // Before the 4-byte library id come 74 bytes of type data: one kind byte for each of the 37
  // members, then one byte each for the primitive type.
  const auto kinds = bytes.begin() + static_cast<std::ptrdiff_t>(valuesStart - 4 - 74);
  // Kind 7 is an array of primitives. Five in the whole list and five in places 31 to 35 together
  // mean that no other member is an array.
  EXPECT_EQ(std::count(kinds, kinds + 37, 7), 5);
  EXPECT_EQ(std::count(kinds + 31, kinds + 36, 7), 5);  // zone1Cleared..zone5Cleared

  // The values take 144 bytes: 118 for the 31 members before the zones, 5 for each of the five
  // references, and 1 for the flag after them.
  const std::size_t arraysStart = valuesStart + 144;
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(bytes[valuesStart + 118 + 5 * i], 9);      // member reference...
    EXPECT_EQ(bytes[valuesStart + 119 + 5 * i], 3 + i);  // ...to object 3 + i
    // An array record is 19 bytes: the ten checked here (type, id, length 9, element type Boolean)
    // and then nine flags of one byte.
    const std::size_t array = arraysStart + 19 * i;
    const std::vector<std::uint8_t> start{15, std::uint8_t(3 + i), 0, 0, 0, 9, 0, 0, 0, 1};
    EXPECT_TRUE(std::equal(start.begin(), start.end(), bytes.begin() + array)) << i;
  }
  EXPECT_EQ(bytes.back(), 11);
}

TEST(PlayerData, EqualRecordsGiveEqualBytesAndAReadRecordSavesUnchanged) {
  const auto first = EncodePlayerData(SampleRecord());
  EXPECT_EQ(EncodePlayerData(SampleRecord()), first);
  const PlayerDataResult decoded = DecodePlayerData(first);
  ASSERT_TRUE(decoded.data) << decoded.error;
  EXPECT_EQ(EncodePlayerData(*decoded.data), first);
}

TEST(PlayerData, RecordsWrittenByMonoLoadWithTheirValues) {
  PlayerData shared = SampleRecord();
  // Equal contents let both members point to one array in the stream; the reader must fill each
  // from it.
  shared.zone2Cleared = shared.zone1Cleared;
  PlayerData legacy;  // Legacy.PlayerData's initial values in make_samples.cs
  legacy.playerLevel = 4, legacy.expToLevel = 10, legacy.experience = 6, legacy.gold = 77;
  legacy.oldGold = 70, legacy.moonstone = 3, legacy.oldMoonStone = 3, legacy.plasmaLvl = 2;
  legacy.plasmaMedallionsToLevel = 4, legacy.plasmaGoldToLevel = 10, legacy.defensedLvl = 1;
  legacy.defenseMedallionsToLevel = 4, legacy.defenseGoldToLevel = 10, legacy.healthLvl = 1;
  legacy.healthMedallionsToLevel = 4, legacy.healthGoldToLevel = 10, legacy.turretLvl = 1;
  legacy.turretMedallionsToLevel = 6, legacy.turretGoldToLevel = 16, legacy.shieldLvl = 1;
  legacy.shieldMedallionsToLevel = 6, legacy.shieldGoldToLevel = 16, legacy.timeBtwAdd = 12.5f;
  legacy.startTimeBtwAd = 600, legacy.zone1Cleared[0] = legacy.zone1Cleared[1] = true;
  legacy.adButtonWaiting = true;

  const struct {
    const char* file;
    PlayerData expected;
  } cases[] = {
      {"mono_record.bin", SampleRecord()},
      {"legacy_record.bin", SampleRecord()},  // another assembly, version 2.7.1.0
      {"mono_simple_assembly.bin", SampleRecord()},
      {"mono_no_types.bin", SampleRecord()},  // ClassWithMembers: no member types
      {"mono_shared_arrays.bin", shared},     // one array referenced twice
      {"mono_namespaced.bin", legacy},        // class Legacy.PlayerData
  };
  for (const auto& c : cases) {
    const PlayerDataResult decoded = DecodePlayerData(Sample(c.file));
    ASSERT_TRUE(decoded.data) << c.file << ": " << decoded.error;
    EXPECT_EQ(*decoded.data, c.expected) << c.file;
  }
}

TEST(PlayerData, StreamsWithoutARecordSayWhy) {
  const struct {
    const char* file;
    const char* error;
  } cases[] = {
      {"mono_null_zone.bin", "member zone3Cleared is null, not an array of Boolean"},
      {"mono_short_zone.bin", "member zone4Cleared holds 5 flags, fewer than 9"},
      {"mono_settings.bin", "the root object is of class Settings, not PlayerData"},
      {"mono_two_records.bin", "the root object is an array, not a PlayerData"},
  };
  for (const auto& c : cases) {
    // On these streams the whole message is compared, so rewording an error in the decoder means
    // changing it here too.
    EXPECT_EQ(DecodePlayerData(Sample(c.file)).error, c.error) << c.file;
  }
}

// Layouts a .NET writer may choose that Mono does not: ids of its own, the arrays before the class
// record or as general array records, the library record last, members in another order.
struct Layout {
  bool arraysFirst = false;
  bool binaryArrays = false;
  bool libraryLast = false;
  bool membersReversed = false;
  std::string_view dropMember = {};
  bool goldAsInt64 = false;
};

std::vector<std::uint8_t> WriteLayout(const PlayerData& data, const Layout& layout) {
  // The ids are far from the 1 and 2 that EncodePlayerData uses, so a reader that assumes fixed
  // ids fails.
  constexpr std::int32_t kRoot = 42;
  constexpr std::int32_t kLibrary = 77;
  // A copy, because members are dropped and reversed below. Declarations, arrays and values are
  // all written from this one list, which keeps them in step.
  std::vector<PlayerDataMember> members(PlayerDataMembers().begin(), PlayerDataMembers().end());
  std::erase_if(members, [&](const auto& m) { return m.name == layout.dropMember; });
  if (layout.membersReversed) {
    std::reverse(members.begin(), members.end());
  }
  std::vector<MemberDecl> decls;
  for (const auto& m : members) {
    // Int32 is the starting guess; the checks below replace it for floats, flags, zones and, if
    // asked, gold.
    MemberDecl decl{m.name, BinaryType::Primitive, PrimitiveType::Int32};
    if (std::holds_alternative<float PlayerData::*>(m.field))
      decl.type = PrimitiveType::Single;
    if (std::holds_alternative<bool PlayerData::*>(m.field))
      decl.type = PrimitiveType::Boolean;
    if (std::holds_alternative<ZoneCleared PlayerData::*>(m.field)) {
      decl = {m.name, BinaryType::PrimitiveArray, PrimitiveType::Boolean};
    }
    if (m.name == "gold" && layout.goldAsInt64)
      decl.type = PrimitiveType::Int64;
    decls.push_back(decl);
  }
  Writer w;
  w.Header(kRoot);
  // The ids run downwards, zone 1 having 104 and zone 5 having 100, so neither their order nor a
  // fixed start can be relied on. The last branch takes whatever is left, which is zone 5.
  const auto zoneId = [](const ZoneCleared PlayerData::*field) {
    return field == &PlayerData::zone1Cleared   ? 104
           : field == &PlayerData::zone2Cleared ? 103
           : field == &PlayerData::zone3Cleared ? 102
           : field == &PlayerData::zone4Cleared ? 101
                                                : 100;
  };
  const auto writeArrays = [&] {
    for (const auto& m : members) {
      const auto* zone = std::get_if<ZoneCleared PlayerData::*>(&m.field);
      if (zone == nullptr)
        continue;
      if (!layout.binaryArrays) {
        w.ArraySinglePrimitive(zoneId(*zone), data.**zone);
        continue;
      }
      // The general array record spells out what the short one implies: its shape, 1 dimension, 9
      // elements, then the element's kind and type before the flags.
      w.Record(RecordType::BinaryArray);
      w.Int32(zoneId(*zone));
      w.Byte(0);  // single
      w.Int32(1);
      w.Int32(9);
      w.Byte(static_cast<std::uint8_t>(BinaryType::Primitive));
      w.Byte(static_cast<std::uint8_t>(PrimitiveType::Boolean));
      for (bool flag : data.**zone)
        w.Boolean(flag);
    }
  };
  if (!layout.libraryLast)
    w.Library(kLibrary, "Someone.Else, Version=3.0.0.0");
  // Arrays written here come before the references to them; otherwise the references point forward
  // to records not yet read.
  if (layout.arraysFirst)
    writeArrays();
  w.ClassWithMembersAndTypes(kRoot, "PlayerData", decls, kLibrary);
  // Values carry no names or types of their own, so they must follow in exactly the order of the
  // declarations.
  for (const auto& m : members) {
    std::visit(
        [&](auto field) {
          using T = std::remove_cvref_t<decltype(data.*field)>;
          if constexpr (std::is_same_v<T, ZoneCleared>) {
            w.MemberReference(zoneId(field));
          } else if constexpr (std::is_same_v<T, float>) {
            w.Single(data.*field);
          } else if constexpr (std::is_same_v<T, bool>) {
            w.Boolean(data.*field);
          } else if (m.name == "gold" && layout.goldAsInt64) {
            // An Int64 is written as two halves, low one first. The zero upper half is right only
            // for a value that is not negative: 30 becomes 1E and seven zero bytes.
            w.Int32(data.*field);
            w.Int32(0);
          } else {
            w.Int32(data.*field);
          }
        },
        m.field);
  }
  if (!layout.arraysFirst)
    writeArrays();
  if (layout.libraryLast)
    w.Library(kLibrary, "Someone.Else, Version=3.0.0.0");
  w.MessageEnd();
  return w.Take();
}

TEST(PlayerData, LoadsFromEveryLayoutOfTheStream) {
  const Layout layouts[] = {
      {},
      {.arraysFirst = true},
      {.binaryArrays = true},
      {.arraysFirst = true, .binaryArrays = true, .libraryLast = true},
      {.membersReversed = true},
  };
  for (const Layout& layout : layouts) {
    const PlayerDataResult decoded = DecodePlayerData(WriteLayout(SampleRecord(), layout));
    ASSERT_TRUE(decoded.data) << decoded.error;
    EXPECT_EQ(*decoded.data, SampleRecord());
  }
}

TEST(PlayerData, AMissingOrMistypedMemberIsNamed) {
  // The member is gone from the declarations and the values alike, so the stream itself is well
  // formed and only the record is incomplete.
  EXPECT_EQ(DecodePlayerData(WriteLayout(SampleRecord(), {.dropMember = "defensedLvl"})).error,
            "member defensedLvl is missing");
  // Gold takes eight bytes as declared, so the stream still reads to its end and the type is the
  // only thing wrong.
  EXPECT_EQ(DecodePlayerData(WriteLayout(SampleRecord(), {.goldAsInt64 = true})).error,
            "member gold is Int64, not Int32");
}

}  // namespace
