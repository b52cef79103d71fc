#pragma once
// The stream reader's byte level: little-endian fields, length-prefixed strings and primitive
// values, each read only after checking that the bytes are there, and errors that say at which
// byte and in which record reading stopped. Only the reader uses it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/nrbf_value.h"

namespace gb::nrbf {

/// True for the primitive type numbers that have values (not 4, Null or String).
bool IsValueType(std::uint8_t type);
/// Bytes the smallest value of a primitive takes, to bound counts by the bytes left.
std::size_t MinSize(PrimitiveType type);
bool IsValidUtf8(std::span<const std::uint8_t> text);

class Cursor {
 public:
  static constexpr std::uint8_t kNoRecord = 0xFF;

  explicit Cursor(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

  std::size_t Left() const { return m_bytes.size() - m_pos; }
  std::size_t Position() const { return m_pos; }
  /// The next byte, when Need or Left has shown that it is there.
  std::uint8_t TakeByte() { return m_bytes[m_pos++]; }

  /// The record errors are reported in; kNoRecord between records.
  std::uint8_t CurrentRecord() const { return m_recordType; }
  std::size_t CurrentRecordStart() const { return m_recordStart; }
  void SetRecord(std::uint8_t type, std::size_t start) {
    m_recordType = type;
    m_recordStart = start;
  }

  /// Keeps the first error, with the byte and record it happened in; returns false.
  bool Fail(const std::string& message);
  /// Keeps the first error as it is, for faults of the whole graph; returns false.
  bool FailGraph(const std::string& message);
  const std::string& Error() const { return m_error; }

  bool Need(std::size_t count, std::string_view what);
  bool ReadByte(std::uint8_t& out, std::string_view what);
  bool ReadInt32(std::int32_t& out, std::string_view what);
  /// A count of items of at least `minBytesEach` bytes: never more than the bytes left allow.
  bool ReadCount(std::int32_t& out, std::size_t minBytesEach, std::string_view what);
  /// UTF-8 with a length prefix of seven bits a byte.
  bool ReadString(std::string& out, std::string_view what);
  /// A primitive written bare, without a record header.
  bool ReadPrimitiveValue(PrimitiveType type, Value& out);

 private:
  template <typename T>
  bool ReadLittle(T& out, std::string_view what);
  template <typename Stored, typename Wire>
  bool ReadAs(Primitive& out, std::string_view what);
  bool ReadPrimitivePayload(PrimitiveType type, Primitive& out);
  bool ReadChar(Primitive& out);

  std::span<const std::uint8_t> m_bytes;
  std::size_t m_pos = 0;
  std::uint8_t m_recordType = kNoRecord;
  std::size_t m_recordStart = 0;
  std::string m_error;
};

}  // namespace gb::nrbf
