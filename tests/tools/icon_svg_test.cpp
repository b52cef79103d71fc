/*
 * Turns small sprite descriptions into SVG text with gbicon::SpriteSvg and looks for the fragments
 * that carry each rule, so attributes not listed may change freely. A failed conversion comes back
 * as an empty string with its message beside it.
 */
#include <gtest/gtest.h>

#include "icon/svg.h"

namespace {

// "sky" is half transparent, so that colour and opacity must be written as separate attributes.
const gbicon::Palette kPalette{{"ink", {0, 0, 0, 1}}, {"sky", {1, 0, 0, 0.5f}}};

// Wraps the shapes in a sprite of 1 by 1 with its pivot in the middle, which is where the expected
// translate(0.5 0.5) comes from.
std::string Svg(const char* shapes, std::string* error = nullptr) {
  const gb::Json sprite = gb::Json::parse(std::string(R"({"name": "app", "size": [1, 1],
      "pivot": [0.5, 0.5], "shapes": )") + shapes +
                                          "}");
  std::string message;
  const std::optional<std::string> svg = gbicon::SpriteSvg(sprite, kPalette, message);
  if (error)
    *error = message;
  return svg.value_or("");
}

TEST(IconSvg, WritesEachShapeInMetresWithYUpAndOutlinesInsideTheEdge) {
  struct Case {
    const char* shapes;
    std::vector<std::string> parts;
  };
  // "at" is the centre: a 0.4 wide rect at 0.1 starts at 0.1 - 0.2 = -0.1. The 0.03 outline is
  // drawn 0.06 wide and clipped to the shape, which leaves the inner half.
  for (const Case& c : std::vector<Case>{
           {
               R"([{"type": "rect", "at": [0.1, 0], "size": [0.4, 0.2], "corner": 0.05,
                 "fill": "sky", "outline": {"color": "ink", "width": 0.03}}])",
               {R"(<rect x="-0.1" y="-0.1" width="0.4" height="0.2" rx="0.05" fill="#ff0000")",
                R"(fill-opacity="0.5")", R"(stroke="#000000")", R"(stroke-width="0.06")",
                R"s(clip-path="url(#c0)")s", R"(<clipPath id="c0"><rect)",
                R"s(transform="translate(0.5 0.5) scale(1 -1)")s"}},
           {R"([{"type": "ellipse", "at": [0, 0.2], "radii": [0.3, 0.1], "angle": 30,
                 "fill": {"from": "ink", "to": "#ffffff"}}])",
            {R"s(<ellipse cx="0" cy="0.2" rx="0.3" ry="0.1" transform="rotate(30 0 0.2)")s",
             R"(x1="0.5" y1="0" x2="0.5" y2="1")", R"(<stop offset="1" stop-color="#ffffff")",
             R"s(fill="url(#g0)")s"}},
           {R"([{"type": "line", "points": [[0, 0], [0.2, 0.3]], "width": 0.02, "fill": "ink"}])",
            {R"(<polyline points="0,0 0.2,0.3 " fill="none" stroke="#000000")",
             R"(stroke-linecap="round")"}},
       }) {
    const std::string svg = Svg(c.shapes);
    for (const std::string& part : c.parts)
      EXPECT_NE(svg.find(part), std::string::npos) << part << "\nin\n" << svg;
  }
}

TEST(IconSvg, NamesTheColourItCannotFind) {
  std::string error;
  EXPECT_EQ(Svg(R"([{"type": "circle", "radius": 0.2, "fill": "mauve"}])", &error), "");
  EXPECT_EQ(error, "no colour \"mauve\" in the palette");
}

}  // namespace
