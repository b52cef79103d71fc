#include "engine/core/json_read.h"

namespace gb {

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& error,
                                        bool ignoreComments, int maxDepth) {
  using Json = nlohmann::json;
  bool tooDeep = false;
  // The parser itself keeps its nesting on the heap; what lies deeper is dropped as it is read,
  // so the value never holds it.
  const Json::parser_callback_t limit = [&](int depth, Json::parse_event_t event, Json&) {
    if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
        depth >= maxDepth) {
      tooDeep = true;
      return false;
    }
    return true;
  };
  Json j = Json::parse(text.begin(), text.end(), limit, /*allow_exceptions=*/false, ignoreComments);
  if (tooDeep) {
    error = "arrays and objects nest deeper than " + std::to_string(maxDepth);
    return std::nullopt;
  }
  if (j.is_discarded()) {
    // Parsed again with exceptions only to learn where it broke; the nesting is known to fit.
    error = "not valid JSON";
    try {
      const Json unused = Json::parse(text.begin(), text.end(), nullptr, true, ignoreComments);
    } catch (const Json::exception& e) {  // a syntax error, or a number past any double
      error = std::string("not valid JSON: ") + e.what();
    }
    return std::nullopt;
  }
  return j;
}

}  // namespace gb
