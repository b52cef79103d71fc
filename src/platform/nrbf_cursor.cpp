/*
 * Decodes numbers, strings and primitive values from a byte span by moving one position, m_pos,
 * forward. Fixed-size fields go through ReadLittle, which asks Need before it touches a byte;
 * ReadPrimitiveValue picks the decoding by type, while ReadCount, ReadString and ReadChar add
 * checks of their own. A failed check ends in Fail, which stores a message in m_error and returns
 * false, so a caller can hand the result straight up. The record set with SetRecord serves only to
 * place that message.
 */
#include "platform/nrbf_cursor.h"

#include <type_traits>

#include "engine/core/std_compat.h"

namespace gb::nrbf {

bool IsValueType(std::uint8_t type) {
  return type >= 1 && type <= 16 && type != 4;
}

// The default of 1 covers the one-byte types, a Char of one UTF-8 byte and a Decimal whose text is
// empty, which is just its length byte. The result is never 0, so it can be passed to ReadCount as
// a divisor.
std::size_t MinSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    default:
      return 1;
  }
}

namespace {

/// Length of a UTF-8 sequence from its lead byte; 0 for a byte that cannot lead one.
std::size_t Utf8SequenceLength(std::uint8_t lead) {
  if (lead < 0x80) {
    return 1;
  }
  // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII; likewise the
  // four-byte range ends at 0xF4, as higher leads lie past U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    return 2;
  }
  if (lead >= 0xE0 && lead <= 0xEF) {
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    return 4;
  }
  return 0;
}

}  // namespace

bool IsValidUtf8(std::span<const std::uint8_t> text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t length = Utf8SequenceLength(text[i]);
    // Comparing with the bytes that remain, rather than adding length to i, cannot overflow, and i
    // is below size() here. Passing this test also makes the reads at i + k valid.
    if (length == 0 || length > text.size() - i) {
      return false;
    }
    for (std::size_t k = 1; k < length; ++k) {
      if ((text[i + k] & 0xC0) != 0x80) {
        return false;
      }
    }
    // Overlong three- and four-byte forms, surrogates and code points past U+10FFFF.
    if ((text[i] == 0xE0 && text[i + 1] < 0xA0) || (text[i] == 0xED && text[i + 1] >= 0xA0) ||
        (text[i] == 0xF0 && text[i + 1] < 0x90) || (text[i] == 0xF4 && text[i + 1] >= 0x90)) {
      return false;
    }
    // The second-byte limits above refuse, for example, E0 80 80 (overlong), ED A0 80 (U+D800) and
    // F4 90 80 80 (U+110000). Their leads imply at least three bytes, so text[i + 1] has already
    // been checked to exist.
    i += length;
  }
  return true;
}

bool Cursor::Fail(const std::string& message) {
  // The first error stays because it is closest to the cause. Later calls while the failure
  // travels up change nothing, and an empty m_error is what marks that nothing has failed yet.
  if (!m_error.empty()) {
    return false;
  }
  // m_pos is wherever reading stood when the check failed. ReadCount, for instance, has by then
  // passed its four bytes, so the byte named is the one after the count.
  m_error = "byte " + std::to_string(m_pos);
  if (m_recordType != kNoRecord) {
    m_error += " (" + RecordTypeName(m_recordType) + " record at byte " +
               std::to_string(m_recordStart) + ")";
  }
  m_error += ": " + message;
  return false;
}

bool Cursor::Need(std::size_t count, std::string_view what) {
  if (count <= Left()) {
    return true;
  }
  return Fail("the stream ends inside the " + std::string(what) + " (needs " +
              std::to_string(count) + " bytes, " + std::to_string(Left()) + " left)");
}

// Assembles the value byte by byte, so the result does not depend on the machine's byte order or
// on alignment. When bytes are missing, neither m_pos nor out changes.
template <typename T>
bool Cursor::ReadLittle(T& out, std::string_view what) {
  if (!Need(sizeof(T), what)) {
    return false;
  }
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    // The byte is widened to 64 bits before the shift, since an eight-byte field shifts by up to
    // 56. The bytes 2C 01 give 0x2C + (0x01 << 8) = 300.
    bits |= std::uint64_t{m_bytes[m_pos + i]} << (8 * i);
  }
  m_pos += sizeof(T);
  if constexpr (std::is_same_v<T, float>) {
    out = BitCast<float>(static_cast<std::uint32_t>(bits));
  } else if constexpr (std::is_same_v<T, double>) {
    out = BitCast<double>(bits);
  } else {
    // The cast keeps the low bits and gives them T's sign: FE FF read as int16 is 0xFFFE, which
    // becomes -2.
    out = static_cast<T>(bits);
  }
  return true;
}

bool Cursor::ReadByte(std::uint8_t& out, std::string_view what) {
  return ReadLittle(out, what);
}

bool Cursor::ReadInt32(std::int32_t& out, std::string_view what) {
  return ReadLittle(out, what);
}

// Requires minBytesEach to be at least 1, as it divides by it. A count that passes can be used to
// size storage without exceeding what the stream could really contain.
bool Cursor::ReadCount(std::int32_t& out, std::size_t minBytesEach, std::string_view what) {
  if (!ReadInt32(out, what)) {
    return false;
  }
  if (out < 0) {
    return Fail(std::string(what) + " is negative (" + std::to_string(out) + ")");
  }
  // Dividing avoids the overflow that count times size could cause. With 10 bytes left and 4 bytes
  // each, 10 / 4 = 2, so a count of 3 is refused.
  if (static_cast<std::size_t>(out) > Left() / minBytesEach) {
    return Fail(std::string(what) + " " + std::to_string(out) + " is more than the " +
                std::to_string(Left()) + " bytes left can hold");
  }
  return true;
}

bool Cursor::ReadString(std::string& out, std::string_view what) {
  std::uint32_t length = 0;
  // Each byte gives seven bits, lowest group first, and its top bit says that another follows. AC
  // 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
  for (int shift = 0;; shift += 7) {
    std::uint8_t part = 0;
    if (!ReadByte(part, what)) {
      return false;
    }
    // The fifth byte may add only bits 28 to 30. A set continuation bit also exceeds 0x07, so this
    // test ends the loop after five bytes at most and keeps the shift below 32.
    if (shift == 28 && part > 0x07) {
      return Fail("the length of the " + std::string(what) + " does not fit 31 bits");
    }
    length |= std::uint32_t{part & 0x7Fu} << shift;
    if ((part & 0x80) == 0) {
      break;
    }
  }
  if (!Need(length, what)) {
    return false;
  }
  const auto text = m_bytes.subspan(m_pos, length);
  if (!IsValidUtf8(text)) {
    return Fail("the " + std::string(what) + " is not UTF-8");
  }
  out.assign(reinterpret_cast<const char*>(text.data()), text.size());
  m_pos += length;
  return true;
}

// Decodes into a local first, so out keeps its old value when the payload cannot be read.
bool Cursor::ReadPrimitiveValue(PrimitiveType type, Value& out) {
  Primitive primitive;
  primitive.type = type;
  if (!ReadPrimitivePayload(type, primitive)) {
    return false;
  }
  out = std::move(primitive);
  return true;
}

// Wire fixes how many bytes are read and their sign, Stored the alternative of the variant that
// holds the result. The byte FF becomes -1 as SByte but 255 as Byte.
template <typename Stored, typename Wire>
bool Cursor::ReadAs(Primitive& out, std::string_view what) {
  Wire wire{};
  if (!ReadLittle(wire, what)) {
    return false;
  }
  out.value = static_cast<Stored>(wire);
  return true;
}

bool Cursor::ReadPrimitivePayload(PrimitiveType type, Primitive& out) {
  switch (type) {
    case PrimitiveType::Boolean: {
      std::uint8_t byte = 0;
      if (!ReadByte(byte, "Boolean")) {
        return false;
      }
      out.value = byte != 0;  // any non-zero byte is true, as .NET reads it
      return true;
    }
    case PrimitiveType::Byte:
      return ReadAs<std::uint64_t, std::uint8_t>(out, "Byte");
    case PrimitiveType::SByte:
      return ReadAs<std::int64_t, std::int8_t>(out, "SByte");
    case PrimitiveType::Int16:
      return ReadAs<std::int64_t, std::int16_t>(out, "Int16");
    case PrimitiveType::UInt16:
      return ReadAs<std::uint64_t, std::uint16_t>(out, "UInt16");
    case PrimitiveType::Int32:
      return ReadAs<std::int64_t, std::int32_t>(out, "Int32");
    case PrimitiveType::UInt32:
      return ReadAs<std::uint64_t, std::uint32_t>(out, "UInt32");
    case PrimitiveType::Int64:
    case PrimitiveType::TimeSpan:
      return ReadAs<std::int64_t, std::int64_t>(out, PrimitiveTypeName(type));
    case PrimitiveType::UInt64:
    case PrimitiveType::DateTime:
      return ReadAs<std::uint64_t, std::uint64_t>(out, PrimitiveTypeName(type));
    case PrimitiveType::Single:
      return ReadAs<float, float>(out, "Single");
    case PrimitiveType::Double:
      return ReadAs<double, double>(out, "Double");
    case PrimitiveType::Char:
      return ReadChar(out);
    case PrimitiveType::Decimal: {
      std::string text;
      if (!ReadString(text, "Decimal")) {
        return false;
      }
      out.value = std::move(text);
      return true;
    }
    // Null and String end here, as does any number without an enumerator, so a type that was not
    // checked with IsValueType beforehand gives an error and no value.
    default:
      return Fail(PrimitiveTypeName(type) + " has no value encoding");
  }
}

bool Cursor::ReadChar(Primitive& out) {
  if (!Need(1, "Char")) {
    return false;
  }
  const std::size_t length = Utf8SequenceLength(m_bytes[m_pos]);
  // The order matters: Need must pass before subspan takes length bytes. If Need fails, its
  // message about the stream's end is the one kept, because the Fail below does not replace it.
  if (length == 0 || !Need(length, "Char") || !IsValidUtf8(m_bytes.subspan(m_pos, length))) {
    return Fail("the Char is not UTF-8");
  }
  out.value = std::string(reinterpret_cast<const char*>(m_bytes.data() + m_pos), length);
  m_pos += length;
  return true;
}

// Leaves out the byte and record that Fail adds, since a fault of the whole graph has no single
// place in the stream.
bool Cursor::FailGraph(const std::string& message) {
  if (m_error.empty()) {
    m_error = message;
  }
  return false;
}

}  // namespace gb::nrbf
