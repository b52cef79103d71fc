/*
 * Turns a progress record into the .NET binary format of the save file and back. One member table
 * drives both directions: the encoder walks it to declare and write the values, and the decoder
 * walks it to look each value up by name. The pointer type held in a table entry selects the
 * matching declaration, writer call or reader. Zone arrays are written as references first and as
 * separate objects after the record. Decoding reports failure as text in the result and returns a
 * record only when every member was read.
 */
#include "progress/player_data.h"

#include <algorithm>
#include <array>

#include "platform/nrbf_reader.h"
#include "platform/nrbf_writer.h"

namespace {

using gb::nrbf::ArrayObject;
using gb::nrbf::BinaryType;
using gb::nrbf::ClassObject;
using gb::nrbf::Graph;
using gb::nrbf::PrimitiveType;
using gb::nrbf::Value;

constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
// Zone arrays take consecutive ids from here, so the root and library ids have to stay below it:
// five zones use 3 to 7.
constexpr std::int32_t kFirstArrayId = 3;
constexpr std::string_view kClassName = "PlayerData";

// The order here is the order in the file, for the declarations as well as the values. Moving an
// entry changes the bytes written, while reading goes by name and does not depend on it.
constexpr auto kMembers = std::to_array<PlayerDataMember>({
    {"playerLevel", &PlayerData::playerLevel},
    {"expToLevel", &PlayerData::expToLevel},
    {"experience", &PlayerData::experience},
    {"gold", &PlayerData::gold},
    {"oldGold", &PlayerData::oldGold},
    {"moonstone", &PlayerData::moonstone},
    {"oldMoonStone", &PlayerData::oldMoonStone},
    {"plasmaLvl", &PlayerData::plasmaLvl},
    {"plasmaMedallionsInHand", &PlayerData::plasmaMedallionsInHand},
    {"plasmaMedallionsToLevel", &PlayerData::plasmaMedallionsToLevel},
    {"plasmaGoldToLevel", &PlayerData::plasmaGoldToLevel},
    {"defensedLvl", &PlayerData::defensedLvl},
    {"defenseMedallionsInHand", &PlayerData::defenseMedallionsInHand},
    {"defenseMedallionsToLevel", &PlayerData::defenseMedallionsToLevel},
    {"defenseGoldToLevel", &PlayerData::defenseGoldToLevel},
    {"healthLvl", &PlayerData::healthLvl},
    {"healthMedallionsInHand", &PlayerData::healthMedallionsInHand},
    {"healthMedallionsToLevel", &PlayerData::healthMedallionsToLevel},
    {"healthGoldToLevel", &PlayerData::healthGoldToLevel},
    {"turretLvl", &PlayerData::turretLvl},
    {"turretMedallionsInHand", &PlayerData::turretMedallionsInHand},
    {"turretMedallionsToLevel", &PlayerData::turretMedallionsToLevel},
    {"turretGoldToLevel", &PlayerData::turretGoldToLevel},
    {"shieldLvl", &PlayerData::shieldLvl},
    {"shieldMedallionsInHand", &PlayerData::shieldMedallionsInHand},
    {"shieldMedallionsToLevel", &PlayerData::shieldMedallionsToLevel},
    {"shieldGoldToLevel", &PlayerData::shieldGoldToLevel},
    {"turretUnlocked", &PlayerData::turretUnlocked},
    {"shieldUnlocked", &PlayerData::shieldUnlocked},
    {"timeBtwAdd", &PlayerData::timeBtwAdd},
    {"startTimeBtwAd", &PlayerData::startTimeBtwAd},
    {"zone1Cleared", &PlayerData::zone1Cleared},
    {"zone2Cleared", &PlayerData::zone2Cleared},
    {"zone3Cleared", &PlayerData::zone3Cleared},
    {"zone4Cleared", &PlayerData::zone4Cleared},
    {"zone5Cleared", &PlayerData::zone5Cleared},
    {"adButtonWaiting", &PlayerData::adButtonWaiting},
});
// Catches an entry added or dropped by accident, but not two entries swapped or a name paired with
// the wrong field.
static_assert(kMembers.size() == 37);

// The lambdas ignore the pointer's value, since its type alone decides the declaration. A zone is
// declared as an array of Boolean primitives because the record holds only a reference to it.
gb::nrbf::MemberDecl DeclOf(const PlayerDataMember& member) {
  return std::visit(
      Overloaded{
          [&](std::int32_t PlayerData::*) {
            return gb::nrbf::MemberDecl{member.name, BinaryType::Primitive, PrimitiveType::Int32};
          },
          [&](float PlayerData::*) {
            return gb::nrbf::MemberDecl{member.name, BinaryType::Primitive, PrimitiveType::Single};
          },
          [&](bool PlayerData::*) {
            return gb::nrbf::MemberDecl{member.name, BinaryType::Primitive, PrimitiveType::Boolean};
          },
          [&](ZoneCleared PlayerData::*) {
            return gb::nrbf::MemberDecl{member.name, BinaryType::PrimitiveArray,
                                        PrimitiveType::Boolean};
          },
      },
      member.field);
}

/// A class name matches with or without a namespace in front.
bool IsPlayerDataClass(std::string_view name) {
  if (name == kClassName) {
    return true;
  }
  // The length test keeps the index from wrapping below zero. For "Game.PlayerData", 15 characters
  // less 10 less 1 gives index 4, the dot; "OldPlayerData" has a "d" in that place and is refused.
  return name.size() > kClassName.size() && name.ends_with(kClassName) &&
         name[name.size() - kClassName.size() - 1] == '.';
}

// Words a value for the error messages of the decoders. Null and primitives are told apart on the
// value itself, before any reference is followed to an object.
std::string Describe(const Graph& graph, const Value& value) {
  if (std::holds_alternative<gb::nrbf::Null>(value)) {
    return "null";
  }
  if (const auto* primitive = std::get_if<gb::nrbf::Primitive>(&value)) {
    return gb::nrbf::PrimitiveTypeName(primitive->type);
  }
  const gb::nrbf::Object* object = graph.Follow(value);
  if (const auto* array = object ? std::get_if<ArrayObject>(object) : nullptr) {
    return "an array of " + std::to_string(array->elements.size()) + " elements";
  }
  if (const auto* instance = object ? std::get_if<ClassObject>(object) : nullptr) {
    return "an object of class " + instance->name();
  }
  return "a string";
}

/// Reads one zone array; empty on success, else why not.
std::string DecodeZone(const Graph& graph, std::string_view name, const Value& value,
                       ZoneCleared& out) {
  // The flags may sit behind a reference, as the encoder writes them, so the value is resolved to
  // its object before its shape is checked.
  const gb::nrbf::Object* object = graph.Follow(value);
  const auto* array = object ? std::get_if<ArrayObject>(object) : nullptr;
  if (array == nullptr || array->lengths.size() != 1 ||
      array->elementKind != BinaryType::Primitive || array->elementType != PrimitiveType::Boolean) {
    return "member " + std::string(name) + " is " + Describe(graph, value) +
           ", not an array of Boolean";
  }
  // Too few flags fail the whole record instead of leaving areas silently uncleared. With 12 flags
  // the first nine are read and three dropped; with 8 the member is refused. Nothing is stored in
  // `out` until these checks have passed.
  if (array->elements.size() < out.size()) {
    return "member " + std::string(name) + " holds " + std::to_string(array->elements.size()) +
           " flags, fewer than " + std::to_string(out.size());
  }
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Dereferencing without a test relies on the element type having been checked as Boolean
    // above.
    out[i] = *gb::nrbf::AsBoolean(array->elements[i]);
  }
  return {};
}

// The caller has already tried the conversion and passes its outcome in `read`; an empty one
// becomes the error text and leaves `out` untouched. T is deduced from both `read` and `out`, so
// pairing a reader with a field of another type does not compile.
template <typename T>
std::string DecodeScalar(const Graph& graph, std::string_view name, const Value& value,
                         std::optional<T> read, std::string_view expected, T& out) {
  if (!read) {
    return "member " + std::string(name) + " is " + Describe(graph, value) + ", not " +
           std::string(expected);
  }
  out = *read;
  return {};
}

// Returns an empty string on success, like the two decoders it hands over to. The field's pointer
// type picks the reader, so a new kind of member needs a lambda here, in DeclOf and in
// EncodePlayerData.
std::string DecodeMember(const Graph& graph, const PlayerDataMember& member, const Value& value,
                         PlayerData& data) {
  return std::visit(Overloaded{
                        [&](std::int32_t PlayerData::*field) {
                          return DecodeScalar(graph, member.name, value, gb::nrbf::AsInt32(value),
                                              "Int32", data.*field);
                        },
                        [&](float PlayerData::*field) {
                          return DecodeScalar(graph, member.name, value, gb::nrbf::AsSingle(value),
                                              "Single", data.*field);
                        },
                        [&](bool PlayerData::*field) {
                          return DecodeScalar(graph, member.name, value, gb::nrbf::AsBoolean(value),
                                              "Boolean", data.*field);
                        },
                        [&](ZoneCleared PlayerData::*field) {
                          return DecodeZone(graph, member.name, value, data.*field);
                        },
                    },
                    member.field);
}

PlayerDataResult Failure(std::string error) {
  return {std::nullopt, std::move(error)};
}

// Writers that leave member types out (ClassWithMembers) put primitives bare; this knows them.
std::optional<std::vector<gb::nrbf::MemberType>> PlayerDataMemberTypes(
    const gb::nrbf::ClassInfo& info) {
  if (!IsPlayerDataClass(info.name)) {
    return std::nullopt;
  }
  std::vector<gb::nrbf::MemberType> types;
  // Types are collected in the order the stream names its members, not in table order, because the
  // bare values follow in that order.
  for (const std::string& name : info.memberNames) {
    const auto* member = std::find_if(kMembers.begin(), kMembers.end(),
                                      [&](const PlayerDataMember& m) { return m.name == name; });
    // One unknown name gives up the whole class: without its type the size of its bare value is
    // unknown, and so is where the next value starts.
    if (member == kMembers.end()) {
      return std::nullopt;
    }
    const gb::nrbf::MemberDecl decl = DeclOf(*member);
    types.push_back({decl.kind, decl.type, {}, 0});
  }
  return types;
}

}  // namespace

std::span<const PlayerDataMember> PlayerDataMembers() {
  return kMembers;
}

std::vector<std::uint8_t> EncodePlayerData(const PlayerData& data, std::string_view libraryName) {
  std::array<gb::nrbf::MemberDecl, kMembers.size()> decls;
  for (std::size_t i = 0; i < kMembers.size(); ++i) {
    decls[i] = DeclOf(kMembers[i]);
  }
  gb::nrbf::Writer writer;
  writer.Header(kRootId);
  writer.Library(kLibraryId, libraryName);
  writer.ClassWithMembersAndTypes(kRootId, kClassName, decls, kLibraryId);
  // Collects the zones in the order their ids are handed out. The pointers refer into `data`,
  // which outlives this call, so no flags are copied.
  std::vector<const ZoneCleared*> zones;
  for (const PlayerDataMember& member : kMembers) {
    std::visit(Overloaded{
                   [&](std::int32_t PlayerData::*field) { writer.Int32(data.*field); },
                   [&](float PlayerData::*field) { writer.Single(data.*field); },
                   [&](bool PlayerData::*field) { writer.Boolean(data.*field); },
                   [&](ZoneCleared PlayerData::*field) {
                     // The id is taken from the count before the push: zone 1 gets 3 + 0 = 3 and
                     // zone 5 gets 3 + 4 = 7.
                     writer.MemberReference(kFirstArrayId + static_cast<int>(zones.size()));
                     zones.push_back(&(data.*field));
                   },
               },
               member.field);
  }
  // The arrays follow once all member values are out, since the values have to stay contiguous
  // after the class record. The index repeats the numbering used for the references, so each
  // reference meets its own array.
  for (std::size_t i = 0; i < zones.size(); ++i) {
    writer.ArraySinglePrimitive(kFirstArrayId + static_cast<int>(i), *zones[i]);
  }
  writer.MessageEnd();
  return writer.Take();
}

PlayerDataResult DecodePlayerData(const Graph& graph) {
  const gb::nrbf::Object* root = graph.Root();
  const auto* record = root ? std::get_if<ClassObject>(root) : nullptr;
  if (record == nullptr) {
    const bool array = root && std::holds_alternative<ArrayObject>(*root);
    return Failure(std::string("the root object is ") + (array ? "an array" : "a string") +
                   ", not a PlayerData");
  }
  if (!IsPlayerDataClass(record->name())) {
    return Failure("the root object is of class " + record->name() + ", not PlayerData");
  }
  // The default values never reach a caller: a missing or mistyped member ends the loop with a
  // failure, and the partly filled record is discarded.
  PlayerData data;
  for (const PlayerDataMember& member : kMembers) {
    const Value* value = record->Member(member.name);
    if (value == nullptr) {
      return Failure("member " + std::string(member.name) + " is missing");
    }
    // The first problem ends the decoding, so the message names just the earliest bad member in
    // table order.
    if (std::string error = DecodeMember(graph, member, *value, data); !error.empty()) {
      return Failure(std::move(error));
    }
  }
  return {data, {}};
}

PlayerDataResult DecodePlayerData(std::span<const std::uint8_t> bytes) {
  gb::nrbf::ReadOptions options;
  // Lets the reader parse class records that come without member types; it has to be set before
  // Read, which consumes the values as it goes.
  options.resolveMemberTypes = PlayerDataMemberTypes;
  gb::nrbf::ReadResult read = gb::nrbf::Read(bytes, options);
  // No graph means the bytes could not be parsed, and the reader's own message is passed on
  // unchanged. Problems with the record's contents are reported by the other overload.
  if (!read.graph) {
    return Failure(std::move(read.error));
  }
  return DecodePlayerData(*read.graph);
}
