/*
 * Turns record and primitive numbers into names and looks things up in a graph already read. A
 * member found by name yields a Value, which the typed getters unpack or Follow resolves to
 * another object through its id. A failed lookup comes back as an empty optional, a null pointer
 * or an empty view, so a chain of calls needs a check at each step.
 */
#include "platform/nrbf_value.h"

#include <array>

namespace gb::nrbf {

namespace {

// Both the type tag and the held alternative must match, because several primitive types share one
// alternative: an Int64 is held as int64 just as an Int32 is, yet AsInt32 gives nothing for it.
template <typename T>
std::optional<T> PayloadOf(const Value& value, PrimitiveType type) {
  const auto* primitive = std::get_if<Primitive>(&value);
  if (primitive == nullptr || primitive->type != type) {
    return std::nullopt;
  }
  const auto* payload = std::get_if<T>(&primitive->value);
  return payload ? std::optional<T>(*payload) : std::nullopt;
}

}  // namespace

std::string RecordTypeName(std::uint8_t type) {
  static constexpr std::array<const char*, 23> kNames = {
      "SerializedStreamHeader",
      "ClassWithId",
      "SystemClassWithMembers",
      "ClassWithMembers",
      "SystemClassWithMembersAndTypes",
      "ClassWithMembersAndTypes",
      "BinaryObjectString",
      "BinaryArray",
      "MemberPrimitiveTyped",
      "MemberReference",
      "ObjectNull",
      "MessageEnd",
      "BinaryLibrary",
      "ObjectNullMultiple256",
      "ObjectNullMultiple",
      "ArraySinglePrimitive",
      "ArraySingleObject",
      "ArraySingleString",
      nullptr,
      nullptr,
      nullptr,
      "MethodCall",
      "MethodReturn",
  };
  // 18 to 20 are holes in the table and 23 upwards lies past its end; 19 comes out as "record type
  // 19".
  if (type < kNames.size() && kNames[type] != nullptr) {
    return kNames[type];
  }
  return "record type " + std::to_string(type);
}

std::string PrimitiveTypeName(PrimitiveType type) {
  static constexpr std::array<const char*, 19> kNames = {
      nullptr,  "Boolean", "Byte",   "Char",  "type 4", "Decimal",  "Double",
      "Int16",  "Int32",   "Int64",  "SByte", "Single", "TimeSpan", "DateTime",
      "UInt16", "UInt32",  "UInt64", "Null",  "String",
  };
  const auto index = static_cast<std::size_t>(type);
  // 0, 4 and numbers above 18 take the numbered form, so 4 reads "primitive type 4".
  if (index > 0 && index < kNames.size() && index != 4) {
    return kNames[index];
  }
  return "primitive type " + std::to_string(index);
}

std::optional<std::int32_t> AsInt32(const Value& value) {
  const auto wide = PayloadOf<std::int64_t>(value, PrimitiveType::Int32);
  return wide ? std::optional<std::int32_t>(static_cast<std::int32_t>(*wide)) : std::nullopt;
}

std::optional<float> AsSingle(const Value& value) {
  return PayloadOf<float>(value, PrimitiveType::Single);
}

std::optional<bool> AsBoolean(const Value& value) {
  return PayloadOf<bool>(value, PrimitiveType::Boolean);
}

const Value* ClassObject::Member(std::string_view memberName) const {
  // Stops at the end of the shorter list, so a name without a value is not found; of two equal
  // names the first wins.
  for (std::size_t i = 0; i < info->memberNames.size() && i < values.size(); ++i) {
    if (info->memberNames[i] == memberName) {
      return &values[i];
    }
  }
  return nullptr;
}

const Object* Graph::Find(std::int32_t id) const {
  const auto found = objects.find(id);
  return found == objects.end() ? nullptr : &found->second;
}

const Object* Graph::Follow(const Value& value) const {
  const auto* reference = std::get_if<Reference>(&value);
  return reference ? Find(reference->id) : nullptr;
}

// A library id without an entry gives the same empty view as a system class. Otherwise the view
// points into this graph's own text and must not outlive it.
std::string_view Graph::LibraryOf(const ClassObject& object) const {
  if (object.info->system) {
    return {};
  }
  const auto found = libraries.find(object.info->libraryId);
  return found == libraries.end() ? std::string_view() : std::string_view(found->second);
}

}  // namespace gb::nrbf
