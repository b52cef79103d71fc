#pragma once
// Writes .NET binary-serialized streams ([MS-NRBF]) record by record. It knows the records a
// plain serialisable class with primitive members and primitive arrays needs; the field writes
// are public so that other layouts can be put together from them.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/nrbf_value.h"

namespace gb::nrbf {

/// One member of a class record with types: its name, kind and primitive type (the element
/// type for a primitive array; unused for String, Object, ObjectArray and StringArray members,
/// the kinds without extra information; class-typed members are not supported).
struct MemberDecl {
  std::string_view name;
  BinaryType kind = BinaryType::Primitive;
  PrimitiveType type = PrimitiveType::Int32;
};

class Writer {
 public:
  void Header(std::int32_t rootId);
  void Library(std::int32_t libraryId, std::string_view name);
  /// The record's fields only: the member values follow it, written by the caller.
  void ClassWithMembersAndTypes(std::int32_t objectId, std::string_view className,
                                std::span<const MemberDecl> members, std::int32_t libraryId);
  void MemberReference(std::int32_t objectId);
  void ArraySinglePrimitive(std::int32_t objectId, std::span<const bool> elements);
  void MessageEnd();

  void Byte(std::uint8_t value) { m_bytes.push_back(value); }
  void Record(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }
  void Int32(std::int32_t value);
  void Single(float value);
  void Boolean(bool value) { Byte(value ? 1 : 0); }
  /// UTF-8 with a length prefix of seven bits a byte.
  void String(std::string_view text);

  const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
  std::vector<std::uint8_t> Take() { return std::move(m_bytes); }

 private:
  std::vector<std::uint8_t> m_bytes;
};

}  // namespace gb::nrbf
