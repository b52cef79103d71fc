/*
 * Turns a PlayerData record into JSON text and back. Both directions walk the table from
 * PlayerDataMembers(), and std::visit picks the conversion by the type of each entry's member
 * pointer, so names and order come from one place. Reading goes over the text twice: once into a
 * JSON tree that gives names and types, and once through NumberTexts, which keeps the digits of
 * floats. The Read helpers return an empty string on success and a message otherwise, and the
 * first message ends the conversion.
 */
#include "record_json.h"

#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/std_compat.h"

namespace {

// The quotes are part of the result for non-finite values, so the caller can paste it in as a JSON
// value. ReadFloat recognises the same three spellings.
std::string FloatText(float value) {
  if (std::isnan(value)) {
    return "\"NaN\"";
  }
  if (std::isinf(value)) {
    return value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
  }
  // Without a precision, to_chars writes the shortest digits that identify the float: 0.1f gives
  // 0.1 and 1.0f gives just 1. Such text fits easily in 32 characters, so the error code is not
  // looked at. No terminating null is written, hence the string built from two pointers.
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

std::string ZoneText(const ZoneCleared& zone) {
  std::string text = "[";
  for (std::size_t i = 0; i < zone.size(); ++i) {
    text += (i ? ", " : "") + std::string(zone[i] ? "true" : "false");
  }
  return text + "]";
}

using Json = nlohmann::json;

std::string Mistyped(std::string_view name, std::string_view expected) {
  return "member " + std::string(name) + " must be " + std::string(expected);
}

// Sets `out` only when the value is accepted. A number written with a fraction, such as 3.0, is a
// float to the parser and is refused even though it is whole.
std::string ReadInt(const Json& value, std::string_view name, std::int32_t& out) {
  if (!value.is_number_integer()) {
    return Mistyped(name, "an integer");
  }
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  // The parser stores non-negative integers as unsigned, so each kind is compared in its own type.
  // Read as signed, 18446744073709551615 would turn into -1 and pass. As it is, 2147483648 is
  // refused and -2147483648 accepted.
  const bool fits = value.is_number_unsigned()
                        ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)
                        : value.get<std::int64_t>() >= kMin && value.get<std::int64_t>() <= kMax;
  if (!fits) {
    return Mistyped(name, "a 32-bit integer");
  }
  out = static_cast<std::int32_t>(value.get<std::int64_t>());
  return {};
}

// The digits of each number that is a member of the top object. A float is read from them: a
// detour through double rounds twice, and a few floats (7.038531e-26) would come back a step off.
class NumberTexts : public nlohmann::json_sax<Json> {
 public:
  const std::map<std::string, std::string>& texts() const { return m_texts; }

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  // Integers are not recorded; ReadFloat takes the parsed value's own text for them.
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t& text) override {
    // Depth 1 is directly inside the top object. In {"a": 1.5, "b": [2.5]} the 1.5 is kept under
    // "a", while 2.5 comes at depth 2 and is skipped.
    if (m_depth == 1) {
      m_texts[m_key] = text;
    }
    return true;
  }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  // The comma operator drops the count and returns true, which tells the parser to go on; a plain
  // ++m_depth would not say that as clearly for the decrements, where 0 would stop the parse.
  bool start_object(std::size_t) override { return ++m_depth, true; }
  bool key(string_t& key) override {
    if (m_depth == 1) {
      m_key = key;
    }
    return true;
  }
  bool end_object() override { return --m_depth, true; }
  bool start_array(std::size_t) override { return ++m_depth, true; }
  bool end_array() override { return --m_depth, true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  int m_depth = 0;
  std::string m_key;
  std::map<std::string, std::string> m_texts;
};

// Takes the quoted non-finite names first, then numbers. Any other string falls through to the
// number test and gets its message.
std::string ReadFloat(const Json& value, std::string_view name, const NumberTexts& numbers,
                      float& out) {
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (text == "NaN" || text == "Infinity" || text == "-Infinity") {
      out = text == "NaN"
                ? std::numeric_limits<float>::quiet_NaN()
                : (text[0] == '-' ? -1.0f : 1.0f) * std::numeric_limits<float>::infinity();
      return {};
    }
  }
  if (!value.is_number()) {
    return Mistyped(name, "a number");
  }
  const auto found = numbers.texts().find(std::string(name));
  // A float written as 1 arrives as an integer and has no entry in `numbers`, so the text of the
  // parsed value is used instead.
  const std::string text = found != numbers.texts().end() ? found->second : value.dump();
  const auto [end, error] = gb::FromChars(text.data(), text.data() + text.size(), out);
  // The whole text must be used up and the value must fit: 1e39 is beyond the largest float, about
  // 3.4e38, and is refused instead of becoming infinity.
  if (error != std::errc() || end != text.data() + text.size()) {
    return Mistyped(name, "a number within the range of a 32-bit float");
  }
  return {};
}

std::string ReadBool(const Json& value, std::string_view name, bool& out) {
  if (!value.is_boolean()) {
    return Mistyped(name, "true or false");
  }
  out = value.get<bool>();
  return {};
}

// The size is tested first, so each index below exists in the array. A wrong element further on
// leaves `out` partly filled, and RecordFromJson then drops the whole record.
std::string ReadZone(const Json& value, std::string_view name, ZoneCleared& out) {
  if (!value.is_array() || value.size() != out.size()) {
    return Mistyped(name, "an array of 9 true/false values");
  }
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (!value[i].is_boolean()) {
      return Mistyped(name, "an array of 9 true/false values");
    }
    out[i] = value[i].get<bool>();
  }
  return {};
}

}  // namespace

std::string RecordToJson(const PlayerData& data) {
  std::string text = "{\n";
  const auto members = PlayerDataMembers();
  for (std::size_t i = 0; i < members.size(); ++i) {
    const PlayerDataMember& member = members[i];
    // There is no catch-all case, so a new field type in the table does not compile until it gets
    // a branch here and in RecordFromJson.
    const std::string value = std::visit(
        Overloaded{
            [&](std::int32_t PlayerData::*field) { return std::to_string(data.*field); },
            [&](float PlayerData::*field) { return FloatText(data.*field); },
            [&](bool PlayerData::*field) { return std::string(data.*field ? "true" : "false"); },
            [&](ZoneCleared PlayerData::*field) { return ZoneText(data.*field); },
        },
        member.field);
    // Names are written without escaping, so the table's names must not hold quotes, backslashes
    // or control characters.
    text += "  \"" + std::string(member.name) + "\": " + value;
    text += i + 1 < members.size() ? ",\n" : "\n";
  }
  return text + "}\n";
}

PlayerDataResult RecordFromJson(std::string_view text) {
  // The last argument turns exceptions off; broken text gives a discarded value, tested next.
  const Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    return {std::nullopt, "not valid JSON"};
  }
  if (!json.is_object()) {
    return {std::nullopt, "not a JSON object"};
  }
  NumberTexts numbers;
  // The text has already parsed once, so this pass is run only for the digits it collects.
  Json::sax_parse(text, &numbers);
  PlayerData data;
  std::set<std::string_view> known;
  for (const PlayerDataMember& member : PlayerDataMembers()) {
    known.insert(member.name);
    const auto found = json.find(member.name);
    if (found == json.end()) {
      return {std::nullopt, "member " + std::string(member.name) + " is missing"};
    }
    std::string error = std::visit(
        Overloaded{
            [&](std::int32_t PlayerData::*field) {
              return ReadInt(*found, member.name, data.*field);
            },
            [&](float PlayerData::*field) {
              return ReadFloat(*found, member.name, numbers, data.*field);
            },
            [&](bool PlayerData::*field) { return ReadBool(*found, member.name, data.*field); },
            [&](ZoneCleared PlayerData::*field) {
              return ReadZone(*found, member.name, data.*field);
            },
        },
        member.field);
    if (!error.empty()) {
      return {std::nullopt, std::move(error)};
    }
  }
  // Runs after the table loop, when `known` is complete. A misspelt name is therefore reported
  // first as the missing member, not as the unknown one.
  for (const auto& item : json.items()) {
    if (!known.contains(item.key())) {
      return {std::nullopt, "member " + item.key() + " is not a member of the record"};
    }
  }
  return {data, {}};
}
