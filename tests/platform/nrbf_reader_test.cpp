/*
 * Tests the reader for .NET's binary serialization format in three ways: on sample streams written
 * by Mono, on damaged or shortened copies of them, and on small streams built with Writer that
 * each break one rule. Read returns either a graph or an error text. The helpers at the top walk
 * the graph: they follow a value to its object and unpack the variant expected there. The
 * parameterized suite wraps each broken body in a proper header and message end, so that the error
 * can be matched to the one thing that is wrong.
 */
#include "platform/nrbf_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "platform/nrbf_writer.h"

namespace gb::nrbf {
namespace {

std::vector<std::uint8_t> Sample(const std::string& name) {
  std::ifstream file(std::string(GB_TEST_DATA) + "/save/" + name, std::ios::binary);
  // A missing sample is only recorded as a failure here; the caller goes on with an empty vector.
  EXPECT_TRUE(file) << name;
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Follow resolves a reference to the object it names. The result points into the graph, so the
// graph has to outlive it, and an object of another kind makes std::get throw.
const ClassObject& ClassAt(const Graph& graph, const Value& value) {
  const Object* object = graph.Follow(value);
  EXPECT_NE(object, nullptr);
  return std::get<ClassObject>(*object);
}

const ArrayObject& ArrayAt(const Graph& graph, const Value* value) {
  EXPECT_NE(value, nullptr);
  const Object* object = graph.Follow(*value);
  EXPECT_NE(object, nullptr);
  return std::get<ArrayObject>(*object);
}

const std::string& TextAt(const Graph& graph, const Value& value) {
  return std::get<StringObject>(*graph.Follow(value)).text;
}

// Unpacks two variants, the value's kind and then the primitive's type, so asking for the wrong T
// throws instead of converting.
template <typename T>
T PayloadOf(const Value* value) {
  return std::get<T>(std::get<Primitive>(*value).value);
}

// Mono's BinaryFormatter wrote this object with most kinds of member: strings, nulls, a boxed
// int, arrays of objects with null runs, a rectangular and a jagged array, and a nested record.
TEST(NrbfReader, ReadsEveryKindOfMemberMonoWrites) {
  const auto bytes = Sample("mono_settings.bin");
  const ReadResult read = Read(bytes);
  // Has to be an ASSERT, because the lines below dereference the graph.
  ASSERT_TRUE(read.graph) << read.error;
  const Graph& graph = *read.graph;
  const auto& root = std::get<ClassObject>(*graph.Root());
  EXPECT_EQ(root.name(), "Settings");
  // The first 17 characters are the library's simple name and the comma after it; the rest of the
  // string is not compared.
  EXPECT_EQ(graph.LibraryOf(root).substr(0, 17), "SaveSampleWriter,");

  EXPECT_EQ(TextAt(graph, *root.Member("name")), "player one");
  EXPECT_TRUE(std::holds_alternative<Null>(*root.Member("nothing")));
  EXPECT_EQ(AsInt32(*root.Member("boxed")), 5);
  EXPECT_EQ(PayloadOf<double>(root.Member("ratio")), 0.25);
  // Too large for 32 bits, so a reader that cut the value short would fail here.
  EXPECT_EQ(PayloadOf<std::int64_t>(root.Member("big")), -5000000000LL);
  EXPECT_EQ(PayloadOf<std::string>(root.Member("price")), "1.99");
  // One character in the object, which arrives as the two bytes of its UTF-8 form.
  EXPECT_EQ(PayloadOf<std::string>(root.Member("letter")), "\xC3\xA9");
  EXPECT_EQ(PayloadOf<std::int64_t>(root.Member("span")), 900000000);  // 90 s in 100 ns ticks

  const ArrayObject& slots = ArrayAt(graph, root.Member("slots"));
  // Null runs are expanded to one element per slot, so indexes here match those of the original
  // array and 299 is the last.
  ASSERT_EQ(slots.elements.size(), 300u);
  EXPECT_EQ(TextAt(graph, slots.elements[0]), "first");
  EXPECT_TRUE(std::holds_alternative<Null>(slots.elements[150]));
  EXPECT_EQ(AsSingle(slots.elements[299]), 3.5f);

  const ArrayObject& grid = ArrayAt(graph, root.Member("grid"));
  EXPECT_EQ(grid.lengths, (std::vector<std::int32_t>{2, 3}));
  // Elements of a rectangular array lie flat, row by row: in a 2 by 3 grid, row 1 and column 2 are
  // at 1 * 3 + 2 = 5.
  EXPECT_EQ(AsInt32(grid.elements[5]), 6);

  const ArrayObject& jagged = ArrayAt(graph, root.Member("jagged"));
  ASSERT_EQ(jagged.elements.size(), 3u);
  EXPECT_TRUE(std::holds_alternative<Null>(jagged.elements[1]));
  // The inner arrays are objects of their own, so the element has to be followed before it can be
  // indexed.
  EXPECT_EQ(AsBoolean(ArrayAt(graph, &jagged.elements[2]).elements[1]), true);

  // The same string twice is written once and referenced the second time.
  const ArrayObject& words = ArrayAt(graph, root.Member("words"));
  EXPECT_EQ(TextAt(graph, words.elements[3]), "a");

  EXPECT_EQ(ClassAt(graph, *root.Member("record")).name(), "PlayerData");
}

TEST(NrbfReader, ClassWithIdReusesTheLayoutOfAnEarlierRecord) {
  const auto bytes = Sample("mono_two_records.bin");
  const ReadResult read = Read(bytes);
  ASSERT_TRUE(read.graph) << read.error;
  const auto& root = std::get<ArrayObject>(*read.graph->Root());
  ASSERT_EQ(root.elements.size(), 2u);
  const ClassObject& first = ClassAt(*read.graph, root.elements[0]);
  const ClassObject& second = ClassAt(*read.graph, root.elements[1]);
  // A ClassWithId record carries no member names or types, so the second object can find "gold" by
  // name only through the layout it takes from the first.
  EXPECT_EQ(second.info, first.info);
  EXPECT_EQ(AsInt32(*second.Member("gold")), 1234);
}

TEST(NrbfReader, EveryTruncationOfAStreamIsAnError) {
  const auto bytes = Sample("mono_settings.bin");
  // A stream of 10 bytes would be cut to lengths 0 to 8. Adding 1 on the left avoids subtracting
  // from an unsigned size, which would wrap around for an empty sample.
  for (std::size_t size = 0; size + 1 < bytes.size(); ++size) {
    const ReadResult read = Read(std::span(bytes).first(size));
    EXPECT_FALSE(read.graph) << "cut at " << size;
    EXPECT_FALSE(read.error.empty());
  }
}

// Damage anywhere must give a graph or an error, never a crash or an out-of-bounds read (the
// sanitizer build checks the latter).
TEST(NrbfReader, DamagedBytesNeverBreakTheReader) {
  const auto original = Sample("mono_settings.bin");
  for (std::size_t i = 0; i < original.size(); ++i) {
    for (const std::uint8_t damage : {0x00, 0x7F, 0xFF}) {
      // A fresh copy each time keeps the damage to a single byte.
      auto bytes = original;
      bytes[i] = damage;
      const ReadResult read = Read(bytes);
      EXPECT_TRUE(read.graph || !read.error.empty());
    }
  }
}

struct HostileCase {
  // Becomes part of the test's name, so it must be unique and use only letters, digits and
  // underscores.
  const char* name;
  std::function<void(Writer&)> body;  // between the header (root id 1) and the message end
  const char* error;
};

// Writes the class as object 1, the root, with its library first because the class refers to it by
// id. The member's value is left out: the caller has to write it as the next record.
void WriteOneMemberClass(Writer& w, BinaryType kind) {
  w.Library(2, "L");
  const MemberDecl member{"m", kind, PrimitiveType::Int32};
  w.ClassWithMembersAndTypes(1, "C", std::span(&member, 1), 2);
}

// Each object's only member holds the next object inline, so depth 0 to 100 gives 101 nested
// objects with ids 1 to 101, well past the limit of 64. The innermost member is null, which leaves
// the stream complete, with its depth as the only thing wrong.
void WriteNested(Writer& w, int depth) {
  w.Record(RecordType::SystemClassWithMembersAndTypes);
  w.Int32(depth + 1);
  w.String("N");
  w.Int32(1);
  w.String("inner");
  w.Byte(static_cast<std::uint8_t>(BinaryType::Object));
  if (depth < 100) {
    WriteNested(w, depth + 1);
  } else {
    w.Record(RecordType::ObjectNull);
  }
}

class NrbfReaderHostile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(NrbfReaderHostile, IsAnErrorThatSaysWhy) {
  Writer w;
  w.Header(1);
  GetParam().body(w);
  w.MessageEnd();
  const ReadResult read = Read(w.bytes());
  EXPECT_FALSE(read.graph);
  // The expected text is a part of the message, since the full one also names the byte and the
  // record.
  EXPECT_NE(read.error.find(GetParam().error), std::string::npos) << read.error;
}

INSTANTIATE_TEST_SUITE_P(
    Streams, NrbfReaderHostile,
    ::testing::Values(
        HostileCase{"HugeStringLength",
                    [](Writer& w) {
                      w.Record(RecordType::BinaryLibrary);
                      w.Int32(2);
                      // String lengths are stored seven bits to a byte, lowest first, with the top
                      // bit meaning that more follow. Four bytes of 0xFF give 28 one bits and 0x07
                      // adds three, which makes 31 ones, or 2147483647.
                      for (std::uint8_t b : {0xFF, 0xFF, 0xFF, 0xFF, 0x07})
                        w.Byte(b);
                    },
                    "needs 2147483647 bytes"},
        HostileCase{"StringLengthPast31Bits",
                    [](Writer& w) {
                      w.Record(RecordType::BinaryLibrary);
                      w.Int32(2);
                      // The last byte adds four bits instead of three, so the length has 32 one
                      // bits and no longer fits a signed 32-bit number.
                      for (std::uint8_t b : {0xFF, 0xFF, 0xFF, 0xFF, 0x0F})
                        w.Byte(b);
                    },
                    "does not fit 31 bits"},
        HostileCase{"StringNotUtf8",
                    [](Writer& w) {
                      w.Record(RecordType::BinaryObjectString);
                      w.Int32(1);
                      // An overlong two-byte form of the zero character, which UTF-8 forbids.
                      w.String("\xC0\x80");
                    },
                    "not UTF-8"},
        HostileCase{"HugeMemberCount",
                    [](Writer& w) {
                      w.Record(RecordType::ClassWithMembersAndTypes);
                      w.Int32(1);
                      w.String("C");
                      // No member names follow, and the error expected is about the count itself,
                      // so it must be refused before the first name is read.
                      w.Int32(0x7FFFFFFF);
                    },
                    "member count 2147483647 is more than"},
        HostileCase{"HugePrimitiveArray",
                    [](Writer& w) {
                      w.Record(RecordType::ArraySinglePrimitive);
                      w.Int32(1);
                      w.Int32(0x7FFFFFFF);
                      w.Byte(static_cast<std::uint8_t>(PrimitiveType::Int32));
                    },
                    "array length 2147483647 is more than"},
        HostileCase{"ObjectArrayBeyondTheValueBudget",
                    [](Writer& w) {
                      w.Record(RecordType::ArraySingleObject);
                      w.Int32(1);
                      // A single null run can fill the whole array in a few bytes, so the size of
                      // the stream sets no bound on it; the budget of 262144 values does.
                      w.Int32(0x7FFFFFFF);
                      w.Record(RecordType::ObjectNullMultiple);
                      w.Int32(0x7FFFFFFF);
                    },
                    "the array's dimensions give more than the 262144 values"},
        HostileCase{"RectangularArrayBeyondTheValueBudget",
                    [](Writer& w) {
                      w.Record(RecordType::BinaryArray);
                      w.Int32(1);
                      w.Byte(2);  // rectangular
                      w.Int32(2);
                      // 65536 * 65536 is 2^32, which would wrap to 0 in 32-bit arithmetic and slip
                      // under the budget.
                      w.Int32(65536);
                      w.Int32(65536);
                    },
                    "the array's dimensions give more than the 262144 values"},
        HostileCase{"ArrayRankZero",
                    [](Writer& w) {
                      w.Record(RecordType::BinaryArray);
                      w.Int32(1);
                      w.Byte(0);
                      w.Int32(0);
                    },
                    "array rank 0"},
        HostileCase{"NullRunPastTheArrayEnd",
                    [](Writer& w) {
                      w.Record(RecordType::ArraySingleObject);
                      w.Int32(1);
                      w.Int32(3);
                      w.Record(RecordType::ObjectNullMultiple256);
                      // The array has room for three elements and the run claims five.
                      w.Byte(5);
                    },
                    "a run of 5 nulls overruns the array's 3"},
        HostileCase{"NullRunAsAMember",
                    [](Writer& w) {
                      WriteOneMemberClass(w, BinaryType::Object);
                      w.Record(RecordType::ObjectNullMultiple256);
                      // The run covers exactly one null, as many as the member needs, but runs are
                      // accepted only as array elements.
                      w.Byte(1);
                    },
                    "outside an array"},
        HostileCase{"ReferenceToNothing",
                    [](Writer& w) {
                      WriteOneMemberClass(w, BinaryType::Object);
                      // A reference may come before the object it names, so a missing target can
                      // be told only once the whole stream has been read.
                      w.MemberReference(99);
                    },
                    "object 1 refers to object 99, which the stream does not hold"},
        HostileCase{"UnknownLibrary",
                    [](Writer& w) {
                      const MemberDecl member{"m", BinaryType::Primitive, PrimitiveType::Int32};
                      w.ClassWithMembersAndTypes(1, "C", std::span(&member, 1), 9);
                      // The member's value is present, so the undeclared library is the only thing
                      // wrong with the class.
                      w.Int32(0);
                    },
                    "names library 9"},
        HostileCase{"ObjectIdTwice",
                    [](Writer& w) {
                      for (int i = 0; i < 2; ++i) {
                        w.Record(RecordType::BinaryObjectString);
                        w.Int32(1);
                        w.String("x");
                      }
                    },
                    "object id 1 is defined twice"},
        HostileCase{"ClassWithIdBeforeItsClass",
                    [](Writer& w) {
                      w.Record(RecordType::ClassWithId);
                      w.Int32(1);
                      // The record's own id is 1; 7 is the id of the object whose class it wants
                      // to reuse.
                      w.Int32(7);
                    },
                    "reuses the class of object 7, which no earlier class record defines"},
        HostileCase{"NestingTooDeep", [](Writer& w) { WriteNested(w, 0); }, "nest deeper than 64"},
        HostileCase{"RootMissing",
                    [](Writer& w) {
                      w.Record(RecordType::BinaryObjectString);
                      // The header names object 1 as the root, while the only object written has
                      // id 6.
                      w.Int32(6);
                      w.String("x");
                    },
                    "the root object 1 is not in the stream"},
        HostileCase{"UndefinedRecordType", [](Writer& w) { w.Byte(99); },
                    "record type 99 record cannot stand between objects"},
        HostileCase{"TypedPrimitiveWithoutValues",
                    [](Writer& w) {
                      WriteOneMemberClass(w, BinaryType::Object);
                      w.Record(RecordType::MemberPrimitiveTyped);
                      // String has a code among the primitive types, but a typed primitive cannot
                      // hold one; strings have a record of their own.
                      w.Byte(static_cast<std::uint8_t>(PrimitiveType::String));
                    },
                    "primitive type 18 has no values"}),
    [](const auto& info) { return info.param.name; });

TEST(NrbfReader, StreamErrorsNameTheByteAndTheRecord) {
  // The header takes 17 bytes and the library record 7: its type, a 4-byte id, a length byte and
  // one letter. The class record therefore starts at byte 24, and after its type and 4-byte id the
  // name is due at byte 29, where the stream ends.
  const std::vector<std::uint8_t> truncated = [] {
    Writer w;
    w.Header(1);
    w.Library(2, "L");
    w.Record(RecordType::ClassWithMembersAndTypes);
    w.Int32(1);
    return w.Take();
  }();
  EXPECT_EQ(Read(truncated).error,
            "byte 29 (ClassWithMembersAndTypes record at byte 24): the stream ends inside the "
            "class name (needs 1 bytes, 0 left)");
  // 11 is the code of MessageEnd. The message still speaks of a header record, because that is
  // what must stand at byte 0, and byte 1 is the position after the type was read.
  EXPECT_EQ(Read(std::vector<std::uint8_t>{11}).error,
            "byte 1 (SerializedStreamHeader record at byte 0): the stream starts with a "
            "MessageEnd record, not a serialization header");
}

}  // namespace
}  // namespace gb::nrbf
