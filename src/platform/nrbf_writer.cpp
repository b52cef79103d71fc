/*
 * Appends records to one growing byte buffer, m_bytes, with each record method writing its type
 * byte and then its fields through Int32, String and Byte. The caller supplies the ids and the
 * order: Header first, a library before the class that names it, member values right after their
 * class record, and MessageEnd last. None of that order is checked here.
 */
#include "platform/nrbf_writer.h"

#include "engine/core/std_compat.h"

namespace gb::nrbf {

void Writer::Header(std::int32_t rootId) {
  Record(RecordType::SerializedStreamHeader);
  Int32(rootId);
  Int32(-1);  // header id: no headers follow
  Int32(1);   // format version 1.0
  Int32(0);
}

void Writer::Library(std::int32_t libraryId, std::string_view name) {
  Record(RecordType::BinaryLibrary);
  Int32(libraryId);
  String(name);
}

void Writer::ClassWithMembersAndTypes(std::int32_t objectId, std::string_view className,
                                      std::span<const MemberDecl> members, std::int32_t libraryId) {
  Record(RecordType::ClassWithMembersAndTypes);
  Int32(objectId);
  String(className);
  Int32(static_cast<std::int32_t>(members.size()));
  // Names, kinds and primitive types are three separate runs, not one group per member. An Int32
  // member followed by a String member gives both names, the kinds 0 and 1, then a single type
  // byte, 8, because a String has no extra information.
  for (const MemberDecl& member : members) {
    String(member.name);
  }
  for (const MemberDecl& member : members) {
    Byte(static_cast<std::uint8_t>(member.kind));
  }
  for (const MemberDecl& member : members) {
    if (member.kind == BinaryType::Primitive || member.kind == BinaryType::PrimitiveArray) {
      Byte(static_cast<std::uint8_t>(member.type));
    }
  }
  Int32(libraryId);
}

void Writer::MemberReference(std::int32_t objectId) {
  Record(RecordType::MemberReference);
  Int32(objectId);
}

// Elements take one byte each and have no record headers. The span needs contiguous bools, so a
// std::vector<bool> cannot be passed.
void Writer::ArraySinglePrimitive(std::int32_t objectId, std::span<const bool> elements) {
  Record(RecordType::ArraySinglePrimitive);
  Int32(objectId);
  Int32(static_cast<std::int32_t>(elements.size()));
  Byte(static_cast<std::uint8_t>(PrimitiveType::Boolean));
  for (const bool element : elements) {
    Boolean(element);
  }
}

void Writer::MessageEnd() {
  Record(RecordType::MessageEnd);
}

void Writer::Int32(std::int32_t value) {
  // Working on the unsigned form makes the shifts plain bit moves; -2 is written as FE FF FF FF.
  const auto bits = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) {
    Byte(static_cast<std::uint8_t>(bits >> shift));
  }
}

void Writer::Single(float value) {
  Int32(BitCast<std::int32_t>(value));
}

// The prefix counts bytes, not characters, and is the form Cursor::ReadString decodes. For 300
// bytes the loop writes 0xAC (the low seven bits, 0x2C, plus the continuation bit), and the
// remaining 2 follows as the last byte. The text itself is copied unchecked, and ReadString
// refuses it if it is not UTF-8.
void Writer::String(std::string_view text) {
  auto length = static_cast<std::uint32_t>(text.size());
  while (length >= 0x80) {
    Byte(static_cast<std::uint8_t>(length | 0x80));
    length >>= 7;
  }
  Byte(static_cast<std::uint8_t>(length));
  m_bytes.insert(m_bytes.end(), text.begin(), text.end());
}

}  // namespace gb::nrbf
