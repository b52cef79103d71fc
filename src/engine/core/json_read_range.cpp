/*
 * Reads bounded numbers and spans out of JSON objects and words the error when a value does not
 * fit. Both readers take a missing key as success, and write their outputs only once everything
 * has passed.
 */
#include "engine/core/json_read_range.h"

namespace gb {

std::string BoundText(float v) {
  std::string s = std::to_string(v);
  // to_string gives six decimals: "0.500000" becomes "0.5", and "100.000000" stops at its point,
  // which goes next.
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.')
    s.pop_back();
  return s;
}

bool ReadNumberIn(const nlohmann::json& object, std::string_view key, float low, float high,
                  float& out, std::string& err) {
  auto it = object.find(key);
  if (it == object.end())
    return true;
  if (!it->is_number() || !(it->get<double>() >= low) || !(it->get<double>() <= high))
    return err = "expected a number from " + BoundText(low) + " to " + BoundText(high) + ", got " +
                 it->dump(),
           false;
  out = it->get<float>();
  return true;
}

bool ReadSpanIn(const nlohmann::json& object, std::string_view key, float low, float high,
                float& from, float& to, std::string& err) {
  auto it = object.find(key);
  if (it == object.end())
    return true;
  const bool pair =
      it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number();
  // Anything neither a pair nor a number becomes low - 1, which the range check below refuses.
  const double a = pair ? (*it)[0].get<double>() : it->is_number() ? it->get<double>() : low - 1.0;
  const double b = pair ? (*it)[1].get<double>() : a;
  if (!(a >= low && b <= high && a <= b))
    return err = "expected a number or [from, to] from " + BoundText(low) + " to " +
                 BoundText(high) + ", got " + it->dump(),
           false;
  from = static_cast<float>(a);
  to = static_cast<float>(b);
  return true;
}

}  // namespace gb
