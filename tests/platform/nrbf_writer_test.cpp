/*
 * Checks what Writer produces, first as raw bytes and then through Read. The first test looks at
 * string length prefixes alone. The second writes a small complete stream, so writer and reader
 * must agree on a prefix longer than one byte.
 */
#include "platform/nrbf_writer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/nrbf_reader.h"

namespace gb::nrbf {
namespace {

struct PrefixCase {
  std::size_t length;
  std::vector<std::uint8_t> prefix;
};

// Seven bits a byte, low bits first: a length of 128 or more takes a second byte.
TEST(NrbfWriter, StringLengthsTakeSevenBitsPerByte) {
  // 200 is 1 * 128 + 72: the low seven bits, 0x48, go first with the top bit set, giving 0xC8,
  // then 0x01.
  const PrefixCase cases[] = {{0, {0x00}},
                              {127, {0x7F}},
                              {128, {0x80, 0x01}},
                              {200, {0xC8, 0x01}},
                              {16384, {0x80, 0x80, 0x01}}};
  for (const PrefixCase& c : cases) {
    Writer writer;
    writer.String(std::string(c.length, 'x'));
    const auto& bytes = writer.bytes();
    ASSERT_EQ(bytes.size(), c.prefix.size() + c.length);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + c.prefix.size()), c.prefix)
        << c.length;
  }
}

TEST(NrbfWriter, ALongLibraryNameReadsBack) {
  const std::string name(300, 'n');
  Writer writer;
  writer.Header(1);
  writer.Library(2, name);
  const MemberDecl member{"m", BinaryType::Primitive, PrimitiveType::Single};
  writer.ClassWithMembersAndTypes(1, "C", std::span(&member, 1), 2);
  writer.Single(-0.0f);
  writer.MessageEnd();
  const ReadResult read = Read(writer.bytes());
  ASSERT_TRUE(read.graph) << read.error;
  const auto& root = std::get<ClassObject>(*read.graph->Root());
  EXPECT_EQ(read.graph->LibraryOf(root), name);
  // -0.0f compares equal to 0.0f, so only the sign bit shows that the value came back exactly.
  EXPECT_TRUE(std::signbit(*AsSingle(*root.Member("m"))));
}

}  // namespace
}  // namespace gb::nrbf
