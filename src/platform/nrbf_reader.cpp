/*
 * Turns a .NET binary serialization stream into a graph of objects keyed by id, or into a single
 * error message. Run reads the header, then records up to the message end, and checks references
 * last, since an object may refer to one that comes later. Reading is recursive: an object written
 * inside another is stored in the graph under its own id and leaves a Reference in its place.
 * Class layouts are remembered by object id so that later records can reuse them. Nesting depth
 * and a budget of values shared by the whole graph bound what a small input can make the reader
 * build.
 */
#include "platform/nrbf_reader.h"

#include "platform/nrbf_cursor.h"

#include <bit>
#include <cstring>
#include <limits>
#include <utility>

namespace gb::nrbf {

namespace {

constexpr int kMaxRank = 32;  // the runtime's own limit on array dimensions

// Keep this list in step with the switch in ReadObjectBody: a type accepted here but not handled
// there ends as a failure.
bool IsObjectRecord(std::uint8_t type) {
  switch (static_cast<RecordType>(type)) {
    case RecordType::ClassWithId:
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes:
    case RecordType::BinaryObjectString:
    case RecordType::BinaryArray:
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString:
      return true;
    default:
      return false;
  }
}

// Serves one Run, which moves the graph out. Deriving from Cursor lets position, current record
// and first error be shared by all the methods without passing them around.
class StreamReader : private Cursor {
 public:
  StreamReader(std::span<const std::uint8_t> bytes, const ReadOptions& options)
      : Cursor(bytes), m_options(options), m_valuesLeft(options.maxValues) {}

  ReadResult Run() {
    // The order matters: each step relies on the one before having succeeded, and the first
    // failure leaves its text in Error().
    if (!ReadHeader() || !ReadRecords() || !Validate()) {
      return {std::nullopt, Error()};
    }
    return {std::move(m_graph), {}};
  }

 private:
  // The record being read, for error messages; nested records restore the outer one.
  struct RecordScope {
    // The outer record is saved before SetRecord replaces it. If a string at byte 90 sits in a
    // class record at byte 40, errors name the string while it is read and byte 40 again
    // afterwards.
    RecordScope(StreamReader& reader, std::uint8_t type, std::size_t start)
        : reader(reader),
          savedType(reader.CurrentRecord()),
          savedStart(reader.CurrentRecordStart()) {
      reader.SetRecord(type, start);
    }
    // Runs on failing returns too. That does no harm to the message, which Fail has already built
    // while the scope was alive.
    ~RecordScope() { reader.SetRecord(savedType, savedStart); }
    RecordScope(const RecordScope&) = delete;
    RecordScope& operator=(const RecordScope&) = delete;
    StreamReader& reader;
    std::uint8_t savedType;
    std::size_t savedStart;
  };

  // Charges members and elements to one budget for the whole graph and never gives any back. With
  // 100 allowed, an object of 3 members leaves 97, so an array of 98 is refused. Testing before
  // subtracting keeps the unsigned counter from wrapping.
  bool Spend(std::size_t values) {
    if (values > m_valuesLeft) {
      return Fail("the graph holds more than the " + std::to_string(m_options.maxValues) +
                  " values it may");
    }
    m_valuesLeft -= values;
    return true;
  }

  bool ReadHeader() {
    // Set before the type byte is read, so that even an empty stream is reported as failing in the
    // header record.
    RecordScope scope(*this, 0, 0);
    std::uint8_t type = 0;
    if (!ReadByte(type, "header record")) {
      return false;
    }
    if (type != 0) {
      return Fail("the stream starts with a " + RecordTypeName(type) +
                  " record, not a serialization header");
    }
    std::int32_t headerId = 0;
    std::int32_t major = 0;
    std::int32_t minor = 0;
    // Four Int32 fields in fixed order. The header id is read only to get past it; the root id is
    // kept for Validate.
    if (!ReadInt32(m_graph.rootId, "root id") || !ReadInt32(headerId, "header id") ||
        !ReadInt32(major, "major version") || !ReadInt32(minor, "minor version")) {
      return false;
    }
    if (major != 1 || minor != 0) {
      return Fail("format version " + std::to_string(major) + "." + std::to_string(minor) +
                  ", not 1.0");
    }
    return true;
  }

  bool ReadRecords() {
    // Every pass consumes at least one byte, so the loop ends with the bytes.
    for (;;) {
      if (Left() == 0) {
        return Fail("the stream ends before its message-end record");
      }
      const std::size_t start = Position();
      const std::uint8_t type = TakeByte();
      // Lives for one pass, so an error in this record names its type and the byte its type stands
      // at.
      RecordScope scope(*this, type, start);
      if (type == static_cast<std::uint8_t>(RecordType::MessageEnd)) {
        return true;  // what follows the message is not ours to read, as in .NET
      }
      if (type == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
        if (!ReadLibrary()) {
          return false;
        }
        continue;
      }
      if (!IsObjectRecord(type)) {
        return Fail("a " + RecordTypeName(type) + " record cannot stand between objects");
      }
      // Filled in by the body but not needed here: ReadObjectBody has already put the object into
      // the graph.
      std::int32_t id = 0;
      if (!ReadObjectBody(type, 0, id)) {
        return false;
      }
    }
  }

  bool ReadLibrary() {
    std::int32_t id = 0;
    std::string name;
    if (!ReadInt32(id, "library id") || !ReadString(name, "library name")) {
      return false;
    }
    // emplace does not replace an existing entry, so a second definition is reported instead of
    // changing the library of classes already read.
    if (!m_graph.libraries.emplace(id, std::move(name)).second) {
      return Fail("library id " + std::to_string(id) + " is defined twice");
    }
    return true;
  }

  // Called once an object's body is complete, so nested objects enter the graph before the one
  // that contains them. Until then an object cannot be found by its id, one more reason to check
  // references at the end.
  bool AddObject(std::int32_t id, Object object) {
    if (!m_graph.objects.emplace(id, std::move(object)).second) {
      return Fail("object id " + std::to_string(id) + " is defined twice");
    }
    return true;
  }

  /// The body of an object record whose type byte has been read; `id` receives its object id.
  bool ReadObjectBody(std::uint8_t type, int depth, std::int32_t& id) {
    // Top-level objects have depth 0 and ReadValueRecord adds 1 for each level, so a limit of 2
    // allows two levels below the top. This also bounds the recursion on the call stack.
    if (depth > m_options.maxDepth) {
      return Fail("objects nest deeper than " + std::to_string(m_options.maxDepth));
    }
    switch (static_cast<RecordType>(type)) {
      case RecordType::ClassWithId:
        return ReadClassWithId(depth, id);
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
        return ReadClass(static_cast<RecordType>(type), depth, id);
      case RecordType::BinaryObjectString: {
        StringObject text;
        // The && chain keeps the wire order, id before text, and stores nothing when either read
        // fails.
        return ReadInt32(id, "object id") && ReadString(text.text, "string") &&
               AddObject(id, std::move(text));
      }
      case RecordType::BinaryArray:
        return ReadBinaryArray(depth, id);
      case RecordType::ArraySinglePrimitive:
        return ReadArraySinglePrimitive(id);
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString:
        return ReadArraySingle(static_cast<RecordType>(type), depth, id);
      default:
        return Fail("a " + RecordTypeName(type) + " record is not an object");
    }
  }

  // Reads a full class record in wire order: id, name, member count, names, then member types if
  // the record has them, then a library id unless it is a system class. Moving a step would
  // misread every field after it. The member values follow and are left to ReadClassObject.
  bool ReadClass(RecordType type, int depth, std::int32_t& id) {
    auto info = std::make_shared<ClassInfo>();
    info->system = type == RecordType::SystemClassWithMembers ||
                   type == RecordType::SystemClassWithMembersAndTypes;
    const bool typed = type == RecordType::ClassWithMembersAndTypes ||
                       type == RecordType::SystemClassWithMembersAndTypes;
    std::int32_t count = 0;
    // Each member name takes at least its one length byte, so a minimum of 1 bounds the count
    // before the names are allocated.
    if (!ReadInt32(id, "object id") || !ReadString(info->name, "class name") ||
        !ReadCount(count, 1, "member count")) {
      return false;
    }
    info->memberNames.resize(static_cast<std::size_t>(count));
    for (auto& name : info->memberNames) {
      if (!ReadString(name, "member name")) {
        return false;
      }
    }
    if (typed && !ReadMemberTypes(*info)) {
      return false;
    }
    if (!info->system && !ReadInt32(info->libraryId, "library id")) {
      return false;
    }
    // Comes after the library id so that the resolver gets a ClassInfo with name, members and
    // library already filled in.
    if (!typed && !ResolveMemberTypes(*info)) {
      return false;
    }
    // Registered before the values are read, because a member may hold another object of the same
    // class. In a linked list, node 1 can contain node 2 as a ClassWithId record that names object
    // 1 while node 1 is still being read.
    m_classes[id] = info;
    return ReadClassObject(std::move(info), depth, id);
  }

  // Asks the caller for types the record leaves out. With no resolver or no answer memberTypes
  // stays empty, and ReadClassObject then expects a record for each member.
  bool ResolveMemberTypes(ClassInfo& info) {
    if (!m_options.resolveMemberTypes) {
      return true;
    }
    auto types = m_options.resolveMemberTypes(info);
    // ReadClassObject indexes memberTypes by member position, so a list of another length must not
    // get through.
    if (types && types->size() != info.memberNames.size()) {
      return Fail("the member types known for class " + info.name + " do not match its " +
                  std::to_string(info.memberNames.size()) + " members");
    }
    if (types) {
      info.memberTypes = std::move(*types);
    }
    return true;
  }

  // Reads an object that borrows the layout of an earlier one. The new id is not added to
  // m_classes, so later records have to name the object whose record spelled the class out, not
  // one that reused it.
  bool ReadClassWithId(int depth, std::int32_t& id) {
    std::int32_t metadataId = 0;
    if (!ReadInt32(id, "object id") || !ReadInt32(metadataId, "metadata id")) {
      return false;
    }
    const auto found = m_classes.find(metadataId);
    if (found == m_classes.end()) {
      return Fail("it reuses the class of object " + std::to_string(metadataId) +
                  ", which no earlier class record defines");
    }
    return ReadClassObject(found->second, depth, id);
  }

  bool ReadMemberTypes(ClassInfo& info) {
    const std::size_t count = info.memberNames.size();
    // One check for all the kind bytes; the unchecked TakeByte in the loop depends on it.
    if (!Need(count, "member kinds")) {
      return false;
    }
    info.memberTypes.resize(count);
    for (auto& type : info.memberTypes) {
      std::uint8_t kind = TakeByte();
      if (kind > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
        return Fail("member kind " + std::to_string(kind) + " is not defined");
      }
      type.kind = static_cast<BinaryType>(kind);
    }
    // A second pass is needed because all kinds are written first and their details follow in the
    // same order. Members of kind Primitive, String, Primitive give three kind bytes and then two
    // primitive type bytes, as String has no details.
    for (auto& type : info.memberTypes) {
      if (!ReadTypeInfo(type)) {
        return false;
      }
    }
    return true;
  }

  /// The extra information that follows a member or element kind.
  bool ReadTypeInfo(MemberType& type) {
    switch (type.kind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: {
        std::uint8_t primitive = 0;
        if (!ReadByte(primitive, "primitive type")) {
          return false;
        }
        if (!IsValueType(primitive)) {
          return Fail("primitive type " + std::to_string(primitive) + " has no values");
        }
        type.primitive = static_cast<PrimitiveType>(primitive);
        return true;
      }
      case BinaryType::SystemClass:
        return ReadString(type.className, "class name");
      case BinaryType::Class:
        return ReadString(type.className, "class name") && ReadInt32(type.libraryId, "library id");
      default:
        return true;
    }
  }

  bool ReadClassObject(std::shared_ptr<const ClassInfo> info, int depth, std::int32_t id) {
    ClassObject object;
    object.info = std::move(info);
    // Stays valid because object.info shares ownership of the layout; the parameter is empty after
    // the move.
    const ClassInfo& layout = *object.info;
    // Charged before the resize, so the budget is checked before memory is taken.
    if (!Spend(layout.memberNames.size())) {
      return false;
    }
    object.values.resize(layout.memberNames.size());
    for (std::size_t i = 0; i < object.values.size(); ++i) {
      // A member known to be primitive is bare bytes with no record type in front. An Int32 is
      // then just 4 bytes, and without its type the first of them would be taken for a record
      // type. This is why a record without types may need the resolver.
      const bool raw =
          !layout.memberTypes.empty() && layout.memberTypes[i].kind == BinaryType::Primitive;
      // The null pointer tells ReadNullRun that no run of nulls may stand here, since a member is
      // a single value.
      const bool ok = raw ? ReadPrimitiveValue(layout.memberTypes[i].primitive, object.values[i])
                          : ReadValueRecord(depth, object.values[i], nullptr);
      if (!ok) {
        return false;
      }
    }
    return AddObject(id, std::move(object));
  }

  bool ReadArraySinglePrimitive(std::int32_t& id) {
    std::int32_t length = 0;
    std::uint8_t primitive = 0;
    // The element type comes after the length, so only one byte each can be assumed here.
    // ReadElements repeats the check with the real size.
    if (!ReadInt32(id, "object id") || !ReadCount(length, 1, "array length") ||
        !ReadByte(primitive, "element type")) {
      return false;
    }
    if (!IsValueType(primitive)) {
      return Fail("element type " + std::to_string(primitive) + " is not a primitive");
    }
    MemberType element{BinaryType::Primitive, static_cast<PrimitiveType>(primitive), {}, 0};
    // Depth 0 has no effect, because primitive elements are read without going into nested
    // records.
    return ReadArray(id, {length}, element, 0);
  }

  bool ReadArraySingle(RecordType type, int depth, std::int32_t& id) {
    // Null runs let few bytes stand for many elements: the value budget bounds these lengths.
    std::int32_t length = 0;
    if (!ReadInt32(id, "object id") || !ReadInt32(length, "array length")) {
      return false;
    }
    if (length < 0) {
      return Fail("array length " + std::to_string(length) + " is negative");
    }
    MemberType element;
    // The kind is recorded on the array; ReadElements reads both kinds the same way, as one record
    // per value or run of nulls.
    element.kind = type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
    return ReadArray(id, {length}, element, depth);
  }

  bool ReadBinaryArray(int depth, std::int32_t& id) {
    std::uint8_t shape = 0;
    std::int32_t rank = 0;
    if (!ReadInt32(id, "object id") || !ReadByte(shape, "array shape") ||
        !ReadInt32(rank, "array rank")) {
      return false;
    }
    if (shape > 5) {
      return Fail("array shape " + std::to_string(shape) + " is not defined");
    }
    // Checked before the vector below is sized from it.
    if (rank < 1 || rank > kMaxRank) {
      return Fail("array rank " + std::to_string(rank) + " is not between 1 and 32");
    }
    std::vector<std::int32_t> lengths(static_cast<std::size_t>(rank));
    for (auto& length : lengths) {
      if (!ReadInt32(length, "array length")) {
        return false;
      }
      if (length < 0) {
        return Fail("array length " + std::to_string(length) + " is negative");
      }
    }
    std::size_t count = 0;
    // Stops on excessive dimensions before the rest of the record is read. The count is not passed
    // on, as ReadArray works it out again.
    if (!CountElements(lengths, count)) {
      return false;
    }
    const bool offsets = shape >= 3;  // SingleOffset, JaggedOffset, RectangularOffset
    // Lower bounds are read to reach the element kind behind them and are not stored.
    for (std::int32_t i = 0; offsets && i < rank; ++i) {
      std::int32_t lowerBound = 0;
      if (!ReadInt32(lowerBound, "lower bound")) {
        return false;
      }
    }
    std::uint8_t kind = 0;
    if (!ReadByte(kind, "element kind")) {
      return false;
    }
    if (kind > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
      return Fail("element kind " + std::to_string(kind) + " is not defined");
    }
    MemberType element;
    element.kind = static_cast<BinaryType>(kind);
    return ReadTypeInfo(element) && ReadArray(id, std::move(lengths), element, depth);
  }

  /// The number of elements the lengths of an array's dimensions give, within the value budget.
  bool CountElements(const std::vector<std::int32_t>& lengths, std::size_t& count) {
    // Starts at 1 so that the first length can be multiplied in. Lengths must not be negative, as
    // the cast to size_t would make them huge; the callers have made sure of that. Nothing is
    // spent here; ReadElements does that.
    count = 1;
    for (const std::int32_t length : lengths) {
      const auto size = static_cast<std::size_t>(length);
      // Dividing catches the excess before the product can overflow. With 100 values left and
      // lengths 20 and 6, the second pass finds 20 > 100 / 6 = 16 and refuses the 120. A length of
      // 0 makes the count 0, and no later length can then exceed the budget.
      if (size != 0 && count > m_valuesLeft / size) {
        return Fail("the array's dimensions give more than the " +
                    std::to_string(m_options.maxValues) + " values a graph may hold");
      }
      count *= size;
    }
    return true;
  }

  bool ReadArray(std::int32_t id, std::vector<std::int32_t> lengths, const MemberType& element,
                 int depth) {
    std::size_t count = 0;
    if (!CountElements(lengths, count)) {
      return false;
    }
    // Arrays of any rank keep their elements in one flat vector in stream order, with `lengths`
    // giving the shape.
    ArrayObject array;
    array.lengths = std::move(lengths);
    array.elementKind = element.kind;
    array.elementType = element.primitive;
    if (!ReadElements(count, element, depth, array.elements)) {
      return false;
    }
    return AddObject(id, std::move(array));
  }

  bool ReadElements(std::size_t count, const MemberType& element, int depth,
                    std::vector<Value>& out) {
    // Bare primitives cannot be shortened by null runs, so their bytes must be present. With 3000
    // bytes left, 1000 Int32 elements fail as 3000 / 4 = 750. Other kinds have only the value
    // budget to bound them.
    if (element.kind == BinaryType::Primitive && count > Left() / MinSize(element.primitive)) {
      return Fail(std::to_string(count) + " " + PrimitiveTypeName(element.primitive) +
                  " elements are more than the " + std::to_string(Left()) + " bytes left hold");
    }
    // Has to come before reserve, which allocates for the full count at once.
    if (!Spend(count)) {
      return false;
    }
    out.reserve(count);
    // Loops on the size reached, not on records read, because one null-run record fills several
    // elements.
    while (out.size() < count) {
      Value value;
      std::int32_t nulls = 0;
      const bool ok = element.kind == BinaryType::Primitive
                          ? ReadPrimitiveValue(element.primitive, value)
                          : ReadValueRecord(depth, value, &nulls);
      if (!ok) {
        return false;
      }
      // Zero means a single value was read, a lone null included; ReadNullRun never succeeds with
      // less than 1.
      if (nulls == 0) {
        out.push_back(std::move(value));
        continue;
      }
      // With 10 elements expected and 7 present, a run of 4 exceeds the 3 remaining and fails.
      // Without this the array could end up longer than its lengths say.
      if (static_cast<std::size_t>(nulls) > count - out.size()) {
        return Fail("a run of " + std::to_string(nulls) + " nulls overruns the array's " +
                    std::to_string(count - out.size()) + " remaining elements");
      }
      // The run is filled with default-constructed Values; `value` itself is not added.
      out.resize(out.size() + static_cast<std::size_t>(nulls));
    }
    return true;
  }

  /// A member or element written as a record of its own. `nulls` is where a run of nulls is
  /// allowed (inside arrays) and receives its length.
  bool ReadValueRecord(int depth, Value& out, std::int32_t* nulls) {
    // Library records may precede the object that needs them; each one consumes bytes.
    for (;;) {
      // Taken before the type byte, so that errors give the byte where the record starts.
      const std::size_t start = Position();
      std::uint8_t type = 0;
      if (!ReadByte(type, "value record")) {
        return false;
      }
      RecordScope scope(*this, type, start);
      switch (static_cast<RecordType>(type)) {
        case RecordType::BinaryLibrary:
          if (!ReadLibrary()) {
            return false;
          }
          // Goes on with the for loop, not the switch. The scope ends first, so the enclosing
          // record is restored before the next one is entered.
          continue;
        case RecordType::ObjectNull:
          out = Null{};
          return true;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple:
          return ReadNullRun(static_cast<RecordType>(type), out, nulls);
        // Only the id is stored, since the object may come later in the stream; Validate looks it
        // up at the end.
        case RecordType::MemberReference: {
          Reference reference;
          out = reference;
          return ReadInt32(std::get<Reference>(out).id, "referenced id");
        }
        case RecordType::MemberPrimitiveTyped: {
          std::uint8_t primitive = 0;
          if (!ReadByte(primitive, "primitive type")) {
            return false;
          }
          if (!IsValueType(primitive)) {
            return Fail("primitive type " + std::to_string(primitive) + " has no values");
          }
          return ReadPrimitiveValue(static_cast<PrimitiveType>(primitive), out);
        }
        default: {
          if (!IsObjectRecord(type)) {
            return Fail("a " + RecordTypeName(type) + " record cannot stand for a value");
          }
          std::int32_t id = 0;
          // The nested object goes into the graph on its own, so the value becomes a Reference
          // just as if the object had been written elsewhere.
          if (!ReadObjectBody(type, depth + 1, id)) {
            return false;
          }
          out = Reference{id};
          return true;
        }
      }
    }
  }

  bool ReadNullRun(RecordType type, Value& out, std::int32_t* nulls) {
    if (nulls == nullptr) {
      return Fail("a run of nulls stands outside an array");
    }
    // Two encodings of the same thing: a one-byte count for up to 255 nulls, or a signed four-byte
    // one.
    if (type == RecordType::ObjectNullMultiple256) {
      std::uint8_t count = 0;
      if (!ReadByte(count, "null count")) {
        return false;
      }
      *nulls = count;
    } else if (!ReadInt32(*nulls, "null count")) {
      return false;
    }
    // A run of 0 would look like a single value to ReadElements and add an element, and a negative
    // count would turn huge in its cast to size_t.
    if (*nulls < 1) {
      return Fail("a run of " + std::to_string(*nulls) + " nulls");
    }
    out = Null{};
    return true;
  }

  // Looks only at values that are References; `owner` serves just to name the object in the
  // message.
  bool CheckReferences(std::int32_t owner, const std::vector<Value>& values) {
    for (const Value& value : values) {
      const auto* reference = std::get_if<Reference>(&value);
      if (reference != nullptr && m_graph.Find(reference->id) == nullptr) {
        return FailGraph("object " + std::to_string(owner) + " refers to object " +
                         std::to_string(reference->id) + ", which the stream does not hold");
      }
    }
    return true;
  }

  // Has to wait for the message end: references and library ids are looked up in the finished
  // graph, whatever order the records came in.
  bool Validate() {
    if (m_graph.Root() == nullptr) {
      return FailGraph("the root object " + std::to_string(m_graph.rootId) +
                       " is not in the stream");
    }
    for (const auto& [id, object] : m_graph.objects) {
      // Arrays and class instances are the objects with values to check; a string object refers to
      // nothing and is passed over.
      if (const auto* array = std::get_if<ArrayObject>(&object)) {
        if (!CheckReferences(id, array->elements)) {
          return false;
        }
      } else if (const auto* instance = std::get_if<ClassObject>(&object)) {
        if (!CheckReferences(id, instance->values)) {
          return false;
        }
        // System classes are exempt because their records carry no library id.
        if (!instance->info->system && !m_graph.libraries.contains(instance->info->libraryId)) {
          return FailGraph("class " + instance->name() + " of object " + std::to_string(id) +
                           " names library " + std::to_string(instance->info->libraryId) +
                           ", which the stream does not define");
        }
      }
    }
    return true;
  }

  // Held by reference, so the caller's options must outlive the reader, as they do within Read.
  const ReadOptions& m_options;
  std::size_t m_valuesLeft;
  Graph m_graph;
  // Class layouts by the id of the object whose record defined them, for ClassWithId.
  std::unordered_map<std::int32_t, std::shared_ptr<const ClassInfo>> m_classes;
};

}  // namespace

// Each call builds its own reader, so ids, class layouts and the value budget never carry over
// from one stream to the next.
ReadResult Read(std::span<const std::uint8_t> bytes, const ReadOptions& options) {
  return StreamReader(bytes, options).Run();
}

}  // namespace gb::nrbf
