/*
 * Turns one sprite's JSON object into the text of an SVG document. SpriteSvg walks the shapes in
 * order; for each one Shape gets the element from Geometry and the colours from Fill or Paint,
 * then appends to two shared strings, `defs` for gradients and clip paths and `body` for what is
 * drawn. They are joined only once no shape has failed. Geometry, Paint, Fill and Shape return
 * false with `error` set at the first thing they cannot write, and that ends the whole sprite.
 */
#include "svg.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>

namespace gbicon {
namespace {

// Four significant digits keep the file short: 0.123456 becomes "0.1235". Anything nearer to zero
// than 1e-9 is written as plain 0, so neither the residue of a subtraction nor a negative zero
// shows up.
std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", std::abs(v) < 1e-9 ? 0.0 : v);
  return text;
}

// `name` as an SVG colour and its opacity: a palette name, "#rrggbb" or "#rrggbbaa".
bool Paint(const gb::Json& value, const Palette& palette, std::string& colour, double& opacity,
           std::string& error) {
  const std::string name = value.is_string() ? value.get<std::string>() : "";
  gb::Color c;
  if (auto it = palette.find(name); it != palette.end()) {
    c = it->second;
  } else if ((name.size() == 7 || name.size() == 9) && name[0] == '#') {
    // `a` starts at 255, so the form without alpha is opaque. "#ff800080" gives 255, 128, 0 and
    // 128, which end up as the colour "#ff8000" and the opacity 128 / 255, written as 0.502.
    unsigned r = 0, g = 0, b = 0, a = 255;
    if (std::sscanf(name.c_str() + 1, "%2x%2x%2x", &r, &g, &b) != 3 ||
        (name.size() == 9 && std::sscanf(name.c_str() + 7, "%2x", &a) != 1))
      return error = "the colour " + value.dump() + " is no colour", false;
    c = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  } else {
    return error = "no colour " + value.dump() + " in the palette", false;
  }
  // A '#', six digits and the closing zero fill this exactly, so each channel has to lie between 0
  // and 1.
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%02x%02x%02x", static_cast<unsigned>(std::lround(c.r * 255)),
                static_cast<unsigned>(std::lround(c.g * 255)),
                static_cast<unsigned>(std::lround(c.b * 255)));
  colour = hex;
  opacity = c.a;
  return true;
}

// A negative `index` reads the member itself as a number, any other reads that element of an array
// member. The fallback stands in for an absent key only; a member that is there must have the
// expected kind and length.
double Get(const gb::Json& shape, const char* key, int index, double fallback) {
  const auto it = shape.find(key);
  if (it == shape.end())
    return fallback;
  return index < 0 ? it->get<double>() : (*it)[index].get<double>();
}

// The element's name and geometry of a shape, in metres, y up.
bool Geometry(const gb::Json& shape, std::string& tag, std::string& geometry, std::string& error) {
  const std::string type = shape.value("type", "");
  const double x = Get(shape, "at", 0, 0), y = Get(shape, "at", 1, 0);
  const double angle = Get(shape, "angle", -1, 0);
  // The turn is in degrees about the shape's own centre. It happens inside the group that
  // SpriteSvg flips, so a positive angle turns counter-clockwise on screen.
  const std::string turn = angle == 0 ? ""
                                      : " transform=\"rotate(" + Number(angle) + " " + Number(x) +
                                            " " + Number(y) + ")\"";
  std::ostringstream g;
  if (type == "rect") {
    const double w = Get(shape, "size", 0, 0), h = Get(shape, "size", 1, 0);
    tag = "rect";
    // `at` is the centre, while SVG wants the corner with the smallest x and y: at (0.1, 0.3) with
    // size 0.4 by 0.2 gives x -0.1 and y 0.2.
    g << "x=\"" << Number(x - w / 2) << "\" y=\"" << Number(y - h / 2) << "\" width=\"" << Number(w)
      << "\" height=\"" << Number(h) << "\" rx=\"" << Number(Get(shape, "corner", -1, 0)) << "\""
      << turn;
  } else if (type == "circle") {
    tag = "circle";
    g << "cx=\"" << Number(x) << "\" cy=\"" << Number(y) << "\" r=\""
      << Number(Get(shape, "radius", -1, 0)) << "\"";
  } else if (type == "ellipse") {
    tag = "ellipse";
    g << "cx=\"" << Number(x) << "\" cy=\"" << Number(y) << "\" rx=\""
      << Number(Get(shape, "radii", 0, 0)) << "\" ry=\"" << Number(Get(shape, "radii", 1, 0))
      << "\"" << turn;
  } else if (type == "polygon" || type == "line") {
    tag = type == "line" ? "polyline" : "polygon";
    g << "points=\"";
    for (const gb::Json& p : shape.at("points"))
      g << Number(p[0].get<double>()) << "," << Number(p[1].get<double>()) << " ";
    g << "\"";
  } else {
    return error = "a shape of type " + shape.value("type", "?") + " has no SVG form", false;
  }
  geometry = g.str();
  return true;
}

// fill="..." of a shape, with a gradient definition added to `defs` when it has one.
bool Fill(const gb::Json& fill, const Palette& palette, int id, std::string& defs,
          std::string& attributes, std::string& error) {
  std::string colour;
  double opacity = 1;
  if (!fill.is_object()) {
    if (!Paint(fill, palette, colour, opacity, error))
      return false;
    attributes = "fill=\"" + colour + "\" fill-opacity=\"" + Number(opacity) + "\"";
    return true;
  }
  // Across the shape's bounds, `from` where the angle's direction starts.
  const double radians = fill.value("angle", 90.0) * std::numbers::pi / 180;
  // By SVG's default these are fractions of the shape's bounding box. The default 90 degrees gives
  // dx 0 and dy 0.5, a run from (0.5, 0) to (0.5, 1), which is bottom to top once the group is
  // flipped.
  const double dx = std::cos(radians) / 2, dy = std::sin(radians) / 2;
  std::ostringstream g;
  g << "<linearGradient id=\"g" << id << "\" x1=\"" << Number(0.5 - dx) << "\" y1=\""
    << Number(0.5 - dy) << "\" x2=\"" << Number(0.5 + dx) << "\" y2=\"" << Number(0.5 + dy)
    << "\">";
  for (const char* end : {"from", "to"}) {
    // An empty `error` here means that the end is missing, otherwise Paint's own message is kept;
    // so `error` has to be empty when the sprite is started.
    if (!fill.contains(end) || !Paint(fill[end], palette, colour, opacity, error))
      return error = error.empty() ? "a gradient needs \"from\" and \"to\"" : error, false;
    g << "<stop offset=\"" << (end[0] == 'f' ? 0 : 1) << "\" stop-color=\"" << colour
      << "\" stop-opacity=\"" << Number(opacity) << "\"/>";
  }
  g << "</linearGradient>";
  defs += g.str();
  attributes = "fill=\"url(#g" + std::to_string(id) + ")\"";
  return true;
}

// One shape: its fill, then its outline, drawn twice as wide and clipped by the shape itself
// so that it stays inside the edge.
bool Shape(const gb::Json& shape, const Palette& palette, int id, std::string& defs,
           std::string& body, std::string& error) {
  std::string tag, geometry;
  if (!Geometry(shape, tag, geometry, error))
    return false;
  // The tag stays open so that the fill, the clip path and the outline can each finish the same
  // text in their own way.
  const std::string element = "<" + tag + " " + geometry + " ";
  std::string colour;
  double opacity = 1;
  if (tag == "polyline") {
    // A line encloses nothing to fill, so `fill` colours its stroke. It goes through Paint and not
    // Fill, so it cannot be a gradient.
    if (!Paint(shape.at("fill"), palette, colour, opacity, error))
      return false;
    body += element + "fill=\"none\" stroke=\"" + colour + "\" stroke-opacity=\"" +
            Number(opacity) + "\" stroke-width=\"" + Number(Get(shape, "width", -1, 0)) +
            "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
    return true;
  }
  if (shape.contains("fill")) {
    std::string attributes;
    if (!Fill(shape["fill"], palette, id, defs, attributes, error))
      return false;
    body += element + attributes + "/>\n";
  }
  if (shape.contains("outline")) {
    const gb::Json& outline = shape["outline"];
    if (!Paint(outline.value("color", gb::Json()), palette, colour, opacity, error))
      return false;
    const std::string clip = "c" + std::to_string(id);
    defs += "<clipPath id=\"" + clip + "\">" + element + "/></clipPath>";
    // SVG centres a stroke on the path, so an outline of 0.02 is written as 0.04. Coming after the
    // fill, it is painted over it.
    body += element + "fill=\"none\" stroke=\"" + colour + "\" stroke-opacity=\"" +
            Number(opacity) + "\" stroke-width=\"" + Number(2 * outline.value("width", 0.0)) +
            "\" clip-path=\"url(#" + clip + ")\"/>\n";
  }
  return true;
}

}  // namespace

std::optional<std::string> SpriteSvg(const gb::Json& sprite, const Palette& palette,
                                     std::string& error) {
  // The pivot is a fraction of the sprite from its lower left corner, and with a one-metre side
  // also an offset in metres. Pivot (0.5, 0.25) puts the origin at (0.5, 0.75) in the file, and
  // the point (0.1, 0.2) lands at (0.6, 0.55).
  const double px = Get(sprite, "pivot", 0, 0.5), py = Get(sprite, "pivot", 1, 0.5);
  std::string defs, body;
  // Goes up for every shape, even one that defines nothing, so no two gradients or clip paths
  // share an id.
  int id = 0;
  for (const gb::Json& shape : sprite.value("shapes", gb::Json::array()))
    if (!Shape(shape, palette, id++, defs, body, error))
      return std::nullopt;
  // Shapes are in metres from the pivot with y up; the file's y runs down.
  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 1 "
         "1\">\n<defs>"
      << defs << "</defs>\n<g transform=\"translate(" << Number(px) << " " << Number(1 - py)
      << ") scale(1 -1)\">\n"
      << body << "</g>\n</svg>\n";
  return svg.str();
}

}  // namespace gbicon
