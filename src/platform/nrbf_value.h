#pragma once
// The object graph of a .NET binary-serialized stream ([MS-NRBF]) as the reader hands it out:
// every object under its id, members and elements as values, references left as ids so that a
// user follows them in whatever order the writer chose.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace gb::nrbf {

/// Record kinds, with the numbers they carry in the stream.
enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

/// How a member or array element is stored.
enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

/// "Int32", "Single", ...; "type 4" for a number the format does not define.
std::string RecordTypeName(std::uint8_t type);
std::string PrimitiveTypeName(PrimitiveType type);

struct Null {};

/// A member or element that is another object of the graph.
struct Reference {
  std::int32_t id = 0;
};

/// A primitive as stored. Signed integers widen to int64, unsigned ones (and DateTime's raw
/// ticks) to uint64, Char and Decimal are their UTF-8 text; `type` says what the stream held.
struct Primitive {
  PrimitiveType type = PrimitiveType::Int32;
  std::variant<bool, std::int64_t, std::uint64_t, float, double, std::string> value;
};

using Value = std::variant<Null, Reference, Primitive>;

/// The value's payload when it is a primitive of exactly that type.
std::optional<std::int32_t> AsInt32(const Value& value);
std::optional<float> AsSingle(const Value& value);
std::optional<bool> AsBoolean(const Value& value);

/// What a member's type information says (absent in records written without types).
struct MemberType {
  BinaryType kind = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Null;  // Primitive and PrimitiveArray members
  std::string className;                          // SystemClass and Class members
  std::int32_t libraryId = 0;                     // Class members
};

/// A class's layout, shared by every object written with it (ClassWithId reuses it).
struct ClassInfo {
  std::string name;
  bool system = false;         // a class of the runtime's own library: no library record
  std::int32_t libraryId = 0;  // the library record naming its assembly, when not a system class
  std::vector<std::string> memberNames;
  // From the stream, or from the reader's resolver for records without them; else empty.
  std::vector<MemberType> memberTypes;
};

struct ClassObject {
  std::shared_ptr<const ClassInfo> info;
  std::vector<Value> values;  // one per member, in the class's member order

  const std::string& name() const { return info->name; }
  /// The member of that name, or null when the class has none.
  const Value* Member(std::string_view memberName) const;
};

struct ArrayObject {
  std::vector<std::int32_t> lengths;  // one per dimension
  BinaryType elementKind = BinaryType::Primitive;
  PrimitiveType elementType = PrimitiveType::Null;  // for primitive elements
  std::vector<Value> elements;                      // row-major
};

struct StringObject {
  std::string text;
};

using Object = std::variant<ClassObject, ArrayObject, StringObject>;

struct Graph {
  std::int32_t rootId = 0;
  std::unordered_map<std::int32_t, Object> objects;
  std::unordered_map<std::int32_t, std::string> libraries;

  const Object* Find(std::int32_t id) const;
  const Object* Root() const { return Find(rootId); }
  /// The object a value refers to, or null for anything else.
  const Object* Follow(const Value& value) const;
  /// The assembly name of a class; empty for system classes.
  std::string_view LibraryOf(const ClassObject& object) const;
};

}  // namespace gb::nrbf
