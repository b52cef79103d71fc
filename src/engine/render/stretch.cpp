/*
 * Lays out shapes for a new sprite width, and splits that width off the end of a sprite name. Each
 * shape is copied, its stretch keys are read and erased, a spanning rect is widened, and its x
 * then moves by a share of the extra width set by its edge and the pivot. A bad key ends the call
 * with the shapes before it already in `out`.
 */
#include "engine/render/stretch.h"

#include "engine/core/std_compat.h"

namespace gb {

bool StretchShapes(const Json& shapes, double natural, double width, double pivotX, Json& out,
                   std::string& err) {
  out = Json::array();
  const double grow = width - natural;
  for (size_t i = 0; i < shapes.size(); ++i) {
    Json s = shapes[i];
    auto fail = [&](const std::string& what) {
      err = "shape " + std::to_string(i) + ": " + what;
      return false;
    };
    if (!s.is_object()) {
      out.push_back(s);  // the shape reader names the fault
      continue;
    }
    // Checked before it is read: value() of a number as a flag throws, naming no sprite.
    if (s.contains("span") && !s["span"].is_boolean())
      return fail("'span' must be true or false");
    const bool span = s.value("span", false);
    const std::string from =
        s.contains("edge") && s["edge"].is_string() ? s["edge"].get<std::string>() : "centre";
    double repeat = 0;
    if (s.contains("edge") && from != "left" && from != "right")
      return fail("'edge' must be \"left\" or \"right\"");
    if (s.contains("repeat")) {
      if (!s["repeat"].is_number() || s["repeat"].get<double>() <= 0)
        return fail("'repeat' must be a positive number of metres");
      repeat = s["repeat"].get<double>();
    }
    s.erase("span");
    s.erase("edge");
    s.erase("repeat");
    if (span) {
      if (!s.contains("type") || s["type"] != "rect" || !s.contains("size") ||
          !s["size"].is_array() || s["size"].size() != 2 || !s["size"][0].is_number())
        return fail("only a rect with a 'size' can span");
      // Adding the growth keeps the margin: 3.5 wide at natural 4 becomes 9.5 at width 10.
      s["size"][0] = s["size"][0].get<double>() + grow;
    }
    if (!s.contains("at"))
      s["at"] = {0, 0};
    if (!s["at"].is_array() || s["at"].size() != 2 || !s["at"][0].is_number()) {
      out.push_back(s);
      continue;
    }
    // The edge or centre the shape keeps its distance to moves by this much.
    const double shift = from == "left"    ? -pivotX * grow
                         : from == "right" ? (1 - pivotX) * grow
                                           : (0.5 - pivotX) * grow;
    // Natural 4, width 10, pivotX 0.5: a left shape moves by -3, a right one by +3, a centred one
    // stays.
    const double x = s["at"][0].get<double>() + shift;
    const double right = (1 - pivotX) * width;
    // The first copy is placed wherever it lies. From x -4 with repeat 3 and `right` 5, copies
    // land at -4, -1 and 2; without a repeat the loop ends after one.
    for (int k = 0;; ++k) {
      const double at = x + k * repeat;
      if (k > 0 && at >= right)
        break;
      s["at"][0] = at;
      out.push_back(s);
      if (repeat <= 0 || k > 4096)
        break;
    }
  }
  return true;
}

bool SplitSizedName(std::string_view name, std::string& base, double& width) {
  const size_t cut = name.rfind('_');
  if (cut == std::string_view::npos || cut + 1 == name.size())
    return false;
  const char* end = name.data() + name.size();
  auto [ptr, ec] = FromChars(name.data() + cut + 1, end, width);
  // "_20m" fails on `ptr`, "_0" on the width, and NaN fails the negated test too. `width` may be
  // overwritten even then; `base` is not.
  if (ec != std::errc() || ptr != end || !(width > 0))
    return false;
  base = std::string(name.substr(0, cut));
  return true;
}

}  // namespace gb
