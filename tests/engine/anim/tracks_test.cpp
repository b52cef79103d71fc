/*
 * Checks what the tracks of a clip write into the world: sprites, positions, scales, colours,
 * active flags and fields of components found by reflection. Each test loads a controller, moves
 * the animator on with Advance and reads the values back from the renderer, the child or the
 * recorder. A track whose target is missing or has another type is expected to warn and write
 * nothing, while the tracks beside it go on.
 */
#include <gtest/gtest.h>

#include "engine/anim/anim_fixture.h"
#include "engine/log.h"
#include "engine/sprite.h"

using gbtest::AnimFixture;
using gbtest::Recorder;

namespace {

class AnimTracks : public AnimFixture {
 protected:
  // The base runs first, because the object that the renderer and the children are added to comes
  // from it.
  void SetUp() override {
    AnimFixture::SetUp();
    renderer = obj.AddComponent<gb::SpriteRenderer>();
    // The inner call makes Body under the object, and its result is the parent of Glow. That gives
    // the path "Body/Glow", which tracks look up from the animator's object.
    child = &world.CreateObject("Glow", &world.CreateObject("Body", &obj));
  }
  gb::SpriteRenderer* renderer = nullptr;
  gb::GameObject* child = nullptr;
};

// Each key is a time and a value. Alpha is listed after color, whose own keys both have alpha 1,
// so the test can tell which of the two had the last word. The position of Body has a single key
// and stays the same throughout.
constexpr const char* kPose = R"({"states": {"Pose": {"clip": "pose"}},
  "clips": {"pose": {"length": 1, "tracks": [
    {"property": "sprite", "keys": [[0, "hero/a"], [0.5, "hero/b"]]},
    {"property": "position", "keys": [[0, [0, 0]], [1, [2, 4]]]},
    {"property": "scale", "keys": [[0, [1, 1]], [1, [3, 1]]]},
    {"property": "color", "keys": [[0, "#ff0000"], [1, [0, 0, 1, 1]]]},
    {"property": "alpha", "keys": [[0, 1], [1, 0]]},
    {"path": "Body/Glow", "property": "active", "keys": [[0, false], [0.75, true]]},
    {"path": "Body", "property": "position", "keys": [[0, [0, 1, 5]]]},
    {"property": "Recorder.speed", "keys": [[0, 0], [1, 10]]},
    {"property": "Recorder.offset", "keys": [[0, [0, 0, 0]], [1, [1, 2, 3]]]},
    {"property": "Recorder.tint", "keys": [[0, "#000000"], [1, "#ffffff"]]}
  ]}}})";

TEST_F(AnimTracks, KeysPoseTheObjectItsChildrenAndReflectedFields) {
  Use(kPose);
  // A quarter of the way between the keys: position from (0, 0) to (2, 4) gives (0.5, 1), scale x
  // from 1 to 3 gives 1.5, speed from 0 to 10 gives 2.5.
  animator->Advance(0.25f);
  EXPECT_EQ(renderer->sprite, "hero/a") << "sprites step";
  EXPECT_EQ(obj.transform().localPosition(), (gb::Vec3{0.5f, 1, 0}));
  EXPECT_EQ(obj.transform().localScale(), (gb::Vec3{1.5f, 1, 1})) << "[x, y] keeps z at 1";
  EXPECT_NEAR(renderer->color.r, 0.75f, 1e-6f);
  EXPECT_NEAR(renderer->color.b, 0.25f, 1e-6f);
  EXPECT_NEAR(renderer->color.a, 0.75f, 1e-6f) << "alpha after colour overrides its alpha";
  // A flag cannot be blended, so it steps like a sprite and keeps the value of the last key
  // reached.
  EXPECT_FALSE(child->activeSelf());
  EXPECT_EQ(world.Find("Obj/Body")->transform().localPosition(), (gb::Vec3{0, 1, 5}));
  EXPECT_NEAR(recorder->speed, 2.5f, 1e-5f);
  EXPECT_NEAR(recorder->offset.z, 0.75f, 1e-6f);
  EXPECT_NEAR(recorder->tint.g, 0.25f, 1e-6f);

  // This lands on 0.75 s exactly, as both steps have exact float values. The key at 0.75 s must
  // count as reached at its own time, not only after it.
  animator->Advance(0.5f);
  EXPECT_EQ(renderer->sprite, "hero/b");
  EXPECT_TRUE(child->activeSelf());

  animator->Advance(5.0f);  // a clip that plays once holds its last pose
  EXPECT_EQ(obj.transform().localPosition(), (gb::Vec3{2, 4, 0}));
  EXPECT_NEAR(recorder->speed, 10.0f, 1e-5f);
}

TEST_F(AnimTracks, ALoopingClipWrapsItsKeys) {
  Use(R"({"states": {"Spin": {"clip": "spin"}}, "clips": {"spin": {"length": 1, "loop": true,
          "tracks": [{"property": "alpha", "keys": [[0, 0], [1, 1]]}]}}})");
  // 2.25 s is a quarter into the third pass, so alpha is 0.25. Without wrapping it would hold the
  // last key, 1.
  animator->Advance(2.25f);
  EXPECT_NEAR(renderer->color.a, 0.25f, 1e-5f);
}

TEST_F(AnimTracks, AKeptPhaseHandsTheLoopsPointOnWhileEventsCountFromTheEntry) {
  // Two looping cycles of one length: running, and running while shooting.
  Use(R"({"parameters": {"Shoot": "trigger", "Done": "trigger"}, "defaultState": "Run",
    "states": {"Run": {"clip": "run", "transitions": [{"to": "Aim", "when": ["Shoot"],
                                                         "keepPhase": true}]},
               "Aim": {"clip": "aim", "transitions": [{"to": "Run", "when": ["Done"],
                                                         "keepPhase": true}]}},
    "clips": {"run": {"length": 1, "loop": true,
                      "tracks": [{"property": "alpha", "keys": [[0, 0], [1, 1]]}]},
              "aim": {"length": 1, "loop": true,
                      "tracks": [{"property": "alpha", "keys": [[0, 0], [1, 1]]}],
                      "events": [{"time": 0.2, "message": "Ping"}]}}})");
  // Leaves Run at 0.6 of its second pass, the phase that Aim has to take over.
  animator->Advance(1.6f);
  animator->SetTrigger("Shoot");
  animator->Advance(0.1f);
  EXPECT_NEAR(renderer->color.a, 0.7f, 1e-4f) << "on from 0.6 of the loop, not from its start";
  // Aim is 0.1 s old although its pose is at 0.7, so the event at 0.2 s is still to come.
  EXPECT_TRUE(gbtest::Calls().empty());
  // Aim is now 0.25 s old and has passed the event. Counted by the phase, which is only at 0.85,
  // the event would have to wait for the next pass.
  animator->Advance(0.15f);
  EXPECT_EQ(gbtest::Calls(), (std::vector<std::string>{"r:Ping"})) << "0.2 s after the entry";
  animator->SetTrigger("Done");
  // The phase goes back the same way: 0.85 handed on plus 0.05 gives 0.9 in Run.
  animator->Advance(0.05f);
  EXPECT_EQ(animator->state, "Run");
  EXPECT_NEAR(renderer->color.a, 0.9f, 1e-4f);
}

TEST_F(AnimTracks, AMissingTargetWarnsOncePerControllerAndTheOtherTracksPlay) {
  const auto c = gbtest::Controller(R"({"states": {"S": {"clip": "c"}}, "clips": {"c": {
      "length": 1, "tracks": [
        {"path": "Nowhere", "property": "position", "keys": [[0, [1, 1]]]},
        {"property": "Probe.id", "keys": [[0, 1]]},
        {"property": "Recorder.label", "keys": [[0, 2]]},
        {"property": "sprite", "keys": [[0, "ok"]]}]}}})");
  gb::LogCapture log;
  animator->SetController(c);
  animator->Advance(0.1f);
  // Twin is given no Recorder, so its "Recorder.label" track fails for another reason than on the
  // first object. The count of three still holds, one for each faulty track, because the
  // controller remembers what it has reported.
  gb::GameObject& twin = world.CreateObject("Twin");
  twin.AddComponent<gb::SpriteRenderer>();
  twin.AddComponent<gb::Animator>()->SetController(c);
  twin.GetComponent<gb::Animator>()->Advance(0.1f);
  EXPECT_EQ(renderer->sprite, "ok");
  EXPECT_EQ(twin.GetComponent<gb::SpriteRenderer>()->sprite, "ok");
  EXPECT_EQ(log.Count(gb::LogLevel::Warning), 3);
  EXPECT_TRUE(log.Contains("has no child 'Nowhere'"));
  EXPECT_TRUE(log.Contains("has no Probe component"));
  EXPECT_TRUE(log.Contains("Recorder.label': expected a text"));
}

TEST_F(AnimTracks, NumbersOfTheWrongShapeForAFieldWarnAsItsDataWouldAndLeaveIt) {
  struct Case {
    const char* track;
    const char* warning;
  };
  const Case cases[] = {
      {R"({"property": "Recorder.speed", "keys": [[0, [1, 2]]]})", "expected a number"},
      {R"({"property": "Recorder.offset", "keys": [[0, 5]]})", "expected an array of 2 to 3"},
      {R"({"property": "Recorder.tint", "keys": [[0, [0.5, 0.5]]]})",
       "expected an array of 3 to 4"},
  };
  for (const Case& c : cases) {
    // Values that none of the tracks would produce. They are set again for each row, so a field
    // changed by one row cannot hide in the next.
    recorder->speed = 7;
    recorder->offset = {7, 7, 7};
    recorder->tint = {0.7f, 0.7f, 0.7f, 0.7f};
    // A new capture for each row, so a warning left by an earlier one cannot satisfy the check.
    gb::LogCapture log;
    Use(std::string(
            R"({"states": {"S": {"clip": "c"}}, "clips": {"c": {"length": 1, "tracks": [)") +
        c.track + "]}}}");
    animator->Advance(0.1f);
    EXPECT_TRUE(log.Contains(c.warning)) << c.track;
    EXPECT_EQ(recorder->speed, 7) << c.track;
    EXPECT_EQ(recorder->offset, (gb::Vec3{7, 7, 7})) << c.track;
    EXPECT_EQ(recorder->tint.r, 0.7f) << c.track;
  }
}

}  // namespace
