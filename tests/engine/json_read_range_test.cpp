// Bounded numbers from content: what fits is read, a missing key keeps the default, and
// anything else is refused with what was wanted and what was there.
#include <gtest/gtest.h>

#include "engine/core/json_read_range.h"

namespace {

TEST(JsonReadRange, ANumberOrASpanInItsBoundsIsReadAndAnythingElseIsNamed) {
  struct Case {
    const char* json;
    bool ok;
    float from, to;  // as read (a single number: both)
  } cases[] = {
      {R"({"v": 0.5})", true, 0.5f, 0.5f},
      {R"({"v": 1})", true, 1, 1},
      {R"({})", true, 9, 9},  // missing: the default stays
      {R"({"v": 1.5})", false, 9, 9},
      {R"({"v": "loud"})", false, 9, 9},
      {R"({"v": null})", false, 9, 9},
      {R"({"v": [0.2, 0.4]})", true, 0.2f, 0.4f},
      {R"({"v": [0.4, 0.2]})", false, 9, 9},
      {R"({"v": [0.2, 3]})", false, 9, 9},
      {R"({"v": [0.2]})", false, 9, 9},
  };
  for (const Case& c : cases) {
    const nlohmann::json j = nlohmann::json::parse(c.json);
    std::string err;
    float from = 9, to = 9;
    EXPECT_EQ(gb::ReadSpanIn(j, "v", 0, 1, from, to, err), c.ok) << c.json << " " << err;
    EXPECT_FLOAT_EQ(from, c.from) << c.json;
    EXPECT_FLOAT_EQ(to, c.to) << c.json;
    if (!c.ok) {
      EXPECT_NE(err.find("from 0 to 1, got "), std::string::npos) << err;
    }
    const bool pair = j.contains("v") && j["v"].is_array();
    float one = 9;
    err.clear();
    EXPECT_EQ(gb::ReadNumberIn(j, "v", 0, 1, one, err), c.ok && !pair) << c.json;
    if (!pair) {
      EXPECT_FLOAT_EQ(one, c.from) << c.json;
    }
  }
  std::string err;
  float v = 0;
  gb::ReadNumberIn(nlohmann::json::parse(R"({"v": -4})"), "v", 0.001f, 2.5f, v, err);
  EXPECT_EQ(err, "expected a number from 0.001 to 2.5, got -4");
}

}  // namespace
