// A whole headless run of a small stage: a scripted stick moves an object, the dump shows where
// it went, and a screenshot shows it there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/run_game.h"
#include "engine/input.h"
#include "engine/render/png_reader.h"
#include "engine/world.h"

namespace fs = std::filesystem;

namespace {

// Moves right and left by the joystick, in metres per second, in the physics tick.
class StickMover : public gb::Component {
 public:
  float speed = 1;
  void FixedUpdate() override {
    auto* input = world().service<gb::VirtualInput>();
    if (input)
      transform().TranslateWorld({input->joystick().x * speed * time().deltaTime, 0, 0});
  }
};

}  // namespace

GB_REFLECT(StickMover) {
  gb::Reflect<StickMover>("StickMover").Field("speed", &StickMover::speed);
}

namespace {

const std::string kStage = std::string(GB_TEST_DATA) + "/stage";

TEST(Scenario, AReplayedStickMovesTheObjectAndTheScreenshotShowsIt) {
  const fs::path dir = fs::temp_directory_path() / ("gb_scenario_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "input.jsonl") << R"({"t": 0, "stick": [1, 0]}
{"t": 1, "stick": [0, 0]}
)";
  const int code =
      RunGame({"--headless", "--content", kStage, "--data-dir", (dir / "data").string(),
               "--seconds", "2", "--replay", (dir / "input.jsonl").string(), "--screenshot",
               "1.5:" + (dir / "shot.png").string(), "--dump", (dir / "state.json").string()});
  ASSERT_EQ(code, 0);

  nlohmann::json objects;
  std::ifstream(dir / "state.json") >> objects;
  double x = 0;
  for (const auto& o : objects)
    if (o["path"] == "Mover")
      x = o["position"][0];
  // One second at 2 m/s from -4, give or take the frame the stick landed on.
  EXPECT_NEAR(x, -2.0, 0.1);

  std::string why;
  const auto image = gbtest::DecodePng(gbtest::ReadBytes((dir / "shot.png").string()), why);
  ASSERT_TRUE(image) << why;
  ASSERT_EQ(image->width, 1280);
  // The view is 10 m tall on 720 px: 72 px per metre, the centre at (640, 360).
  const gb::Rgba8 at = image->at(640 - 2 * 72, 360);
  EXPECT_GT(at.r, 200);
  EXPECT_LT(at.g, 50);
  const gb::Rgba8 left = image->at(640 - 4 * 72, 360);
  EXPECT_LT(left.r, 50) << "the object is no longer where it started";
  fs::remove_all(dir);
}

}  // namespace
