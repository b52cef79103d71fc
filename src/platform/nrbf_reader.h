#pragma once
// Reads .NET binary-serialized streams ([MS-NRBF]) as real .NET writers produce them: any record
// order they use, class records with or without member types, arrays of every layout, null runs.
// Nothing in the stream is trusted: every count and length is checked against the bytes left, and
// values a stream can spell out cheaply (runs of nulls) are charged to a budget, so a hostile
// file yields an error that names the byte and record, never a huge allocation or a crash.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "platform/nrbf_value.h"

namespace gb::nrbf {

/// Member types for a class the stream names without them (ClassWithMembers, written by .NET
/// with FormatterTypeStyle.TypesWhenNeeded): such writers put primitive values bare, and only
/// a reader that knows the class can tell their sizes. Nothing: the class is unknown.
using MemberTypeResolver =
    std::function<std::optional<std::vector<MemberType>>(const ClassInfo& info)>;

struct ReadOptions {
  /// Members and array elements of the whole graph, nulls included.
  std::size_t maxValues = std::size_t{1} << 18;
  /// Objects written inside the members of other objects, nested at most this deep.
  int maxDepth = 64;
  /// Without one, or when it knows the class not, members without types are read as records.
  MemberTypeResolver resolveMemberTypes;
};

/// Either a graph or, when the stream is not one, an error naming what is wrong and where.
struct ReadResult {
  std::optional<Graph> graph;
  std::string error;
};

/// Parses a whole stream, from its header record to its message-end record. Every reference in
/// the returned graph resolves, the root object is there and every class's library is named.
ReadResult Read(std::span<const std::uint8_t> bytes, const ReadOptions& options = {});

}  // namespace gb::nrbf
