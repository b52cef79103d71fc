/*
 * Tests how animation controllers are read from JSON and what a scene does with them. Small bodies
 * go straight to ParseController to check the path and message of each fault; whole files, from
 * the test data or written to a temporary folder, go through Content, where bases and values are
 * resolved and CheckAnimations walks the folder. One test loads a scene and plays it, to show that
 * broken controllers are reported while the sound ones run. Errors are collected in a vector that
 * calls append to, so its order and its last entry matter to the checks.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/anim_fixture.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "platform/temp_folder.h"

using gbtest::Calls;

namespace {

// This is the root of a test project, whose controllers lie in an anims folder of its own; that is
// why the expected file names below contain "anims" twice.
const std::string kDir = std::string(GB_TEST_DATA) + "/anims";

// A controller with one state "S" playing clip "c" of 1 s, with the given clip contents.
std::string WithClip(const std::string& clipBody, bool loop = false) {
  // The text of clipBody follows the length directly, so it must be empty or start with a comma.
  // With loop set the length is 0 instead of 1, which is the fault a looping clip is tested for.
  return R"({"states": {"S": {"clip": "c"}}, "clips": {"c": {"length": )" +
         std::string(loop ? "0, \"loop\": true" : "1") + clipBody + "}}}";
}

// Each body has one fault, and the first error must name its place in the JSON: keys joined by
// dots, list entries by index.
TEST(AnimControllerFile, BrokenDescriptionsNameThePathAndTheFault) {
  struct Case {
    std::string body;
    const char* path;
    const char* message;
  };
  const std::string twoStates = R"("states": {"A": {}, "B": {}})";
  // A lone state needs no defaultState, so the one-state bodies get as far as their real fault;
  // with two states it is required. Among the numbers, 4294967336 is 2^32 + 40 and 4294967297 is
  // 2^32 + 1: cut down to 32 bits they would pass as 40 and 1, so the range has to be checked
  // before the conversion.
  const Case cases[] = {
      {R"({"states": {}})", "states", "missing \"states\""},
      {"{" + twoStates + "}", "defaultState", "missing \"defaultState\""},
      {R"({"defaultState": "C", )" + twoStates + "}", "defaultState", "no state named \"C\""},
      {R"({"parameters": {"x": "float"}, "states": {"A": {}}})", "parameters.x",
       "must be \"trigger\", \"bool\" or \"int\""},
      {R"({"states": {"A": {"transitions": [{"to": "Z"}]}}})", "states.A.transitions[0].to",
       "no state named \"Z\""},
      {R"({"states": {"A": {"transitions": [{"to": "A", "when": ["zz"]}]}}})",
       "states.A.transitions[0].when[0]", "no parameter named 'zz'"},
      {R"({"parameters": {"t": "trigger"}, "states": {"A": {"transitions": [{"to": "A", "when": ["!t"]}]}}})",
       "states.A.transitions[0].when[0]", "a trigger is tested by its name alone"},
      {R"({"parameters": {"n": "int"}, "anyState": [{"to": "A", "when": ["n >= 2"]}], "states": {"A": {}}})",
       "anyState[0].when[0]", "an int is compared"},
      {R"({"states": {"A": {"transitions": [{"to": "A", "exitTime": -1}]}}})",
       "states.A.transitions[0].exitTime", "normalised time"},
      {R"({"states": {"A": {"clip": "none"}}})", "states.A.clip", "no clip named \"none\""},
      {WithClip("", true), "clips.c", "a looping clip needs a length above 0"},
      {WithClip(R"(, "tracks": [{"property": "alpha", "keys": [[0.5, 1], [0.2, 0]]}])"),
       "clips.c.tracks[0].keys[1]", "keys must be in time order"},
      {WithClip(R"(, "tracks": [{"property": "alpha", "keys": [[2, 1]]}])"),
       "clips.c.tracks[0].keys[0]", "outside the clip"},
      {WithClip(R"(, "tracks": [{"property": "position", "keys": [[0, "up"]]}])"),
       "clips.c.tracks[0].keys[0]", "expected"},
      {WithClip(R"(, "tracks": [{"property": "rotation", "keys": [[0, 1]]}])"), "clips.c.tracks[0]",
       "unknown property 'rotation'"},
      {WithClip(R"(, "tracks": [{"property": "Nope.x", "keys": [[0, 1]]}])"), "clips.c.tracks[0]",
       "no component type 'Nope'"},
      {WithClip(R"(, "tracks": [{"property": "Recorder.nope", "keys": [[0, 1]]}])"),
       "clips.c.tracks[0]", "has no field 'nope'"},
      {WithClip(R"(, "tracks": [{"property": "active", "keys": [[0, true]]}])"),
       "clips.c.tracks[0]", "needs the path of a child object"},
      {WithClip(R"(, "events": [{"time": 0.5, "message": "M", "int": 1, "string": "x"}])"),
       "clips.c.events[0]", "one argument at most"},
      {WithClip(R"(, "events": [{"time": 0.5}])"), "clips.c.events[0]", "\"message\""},
      // Numbers of the wrong kind, or beyond what a float or an int holds.
      {R"({"states": {"S": {"clip": "c"}}, "clips": {"c": {"length": 1e300}}})", "clips.c.length",
       "expected a number from 0 to 1000000, got 1e+300"},
      {R"({"states": {"S": {"clip": "c"}}, "clips": {"c": {"length": "long"}}})", "clips.c.length",
       "expected a number, got"},
      {WithClip(R"(, "tracks": [{"property": "alpha", "keys": [[-1e300, 1]]}])"),
       "clips.c.tracks[0].keys[0]", "time: expected a number from"},
      {WithClip(R"(, "tracks": [{"property": "alpha", "keys": [[0, 1e300]]}])"),
       "clips.c.tracks[0].keys[0]", "expected a number from -1000000 to 1000000"},
      {WithClip(R"(, "events": [{"time": 0.5, "message": "M", "int": 4294967336}])"),
       "clips.c.events[0].int", "from -2147483648 to 2147483647, got 4294967336"},
      {WithClip(R"(, "events": [{"time": 0.5, "message": "M", "float": 1e300}])"),
       "clips.c.events[0].float", "expected a number from"},
      {WithClip(R"(, "events": [{"time": -0.5, "message": "M"}])"), "clips.c.events[0].time",
       "expected a number from 0"},
      {R"({"states": {"A": {"speed": 1e300}}})", "states.A.speed", "expected a number from 0"},
      {R"({"states": {"A": {"speed": "fast"}}})", "states.A.speed", "expected a number, got"},
      {R"({"parameters": {"n": {"type": "int", "default": 4294967297}}, "states": {"A": {}}})",
       "parameters.n.default", "from -2147483648 to 2147483647"},
      {R"({"states": {"A": {"transitions": [{"to": "A", "exitTime": 1e300}]}}})",
       "states.A.transitions[0].exitTime", "normalised time"},
  };
  for (const Case& c : cases) {
    std::vector<gb::LoadError> errors;
    auto controller = gb::ParseController(gb::Json::parse(c.body), "x", "x.json", errors);
    // A fault yields no controller at all, not one with the broken part left out.
    EXPECT_EQ(controller, nullptr) << c.body;
    ASSERT_FALSE(errors.empty()) << c.body;
    EXPECT_EQ(errors[0].file, "x.json");
    EXPECT_EQ(errors[0].path, c.path) << c.body;
    // Only a part of the message is compared, so the rest of its wording may change freely.
    EXPECT_NE(errors[0].message.find(c.message), std::string::npos)
        << c.body << "\n  gave: " << errors[0].message;
  }
}

TEST(AnimControllerFile, TheCheckListsEveryBrokenFileUnderAnims) {
  gb::Content content(kDir);
  const std::vector<gb::LoadError> errors = gb::CheckAnimations(content);
  // The sound controllers in the folder add nothing, and the two broken ones come in the order of
  // their names.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].file, kDir + "/anims/broken/bad_state.json");
  EXPECT_EQ(errors[0].path, "states.Idle.transitions[0].to");
  EXPECT_EQ(errors[1].file, kDir + "/anims/broken/not_json.json");
  EXPECT_NE(errors[1].message.find("not valid JSON"), std::string::npos);
}

TEST(AnimControllerFile, SceneAnimatorsShareOneCopyAndBrokenOnesStayStill) {
  gb::Content content(kDir);
  std::vector<gb::LoadError> errors;
  ASSERT_TRUE(content.LoadProject(errors));
  gb::World world(&content);
  gb::AnimationSystem animation(world);
  gb::LogCapture log;
  // The load succeeds even though it reports errors: a faulty animator does not keep the scene
  // from opening.
  ASSERT_TRUE(world.LoadSceneNow("Stage", errors));
  // Broken controllers and unanswered events are load errors; what can play still plays.
  ASSERT_EQ(errors.size(), 3u);
  // The same vector went through LoadProject, so the count of three also shows that the project
  // itself loaded without errors.
  EXPECT_EQ(errors[0].path, "Late");
  EXPECT_NE(errors[0].message.find("clip 'opening' at 0.5 s: 'PingText'"), std::string::npos);
  EXPECT_EQ(errors[1].path, "Broken");
  EXPECT_NE(errors[1].message.find("controller 'broken/bad_state' cannot be loaded"),
            std::string::npos);
  EXPECT_EQ(errors[2].path, "Missing");
  EXPECT_NE(errors[2].message.find("no controller 'nothing'"), std::string::npos);
  // The list of calls is shared by all recorders and outlives a test, so notes left from before
  // must go before anything is counted.
  Calls().clear();
  world.Frame(0.1f);
  world.Frame(0.1f);

  auto* curtain = world.Find("Curtain")->GetComponent<gb::Animator>();
  auto* late = world.Find("Late")->GetComponent<gb::Animator>();
  EXPECT_EQ(curtain->state, "Closed");
  EXPECT_EQ(world.Find("Curtain")->GetComponent<gb::SpriteRenderer>()->sprite, "curtain/down");
  EXPECT_EQ(late->state, "Open") << "the scene chose its starting state";
  // Compares the controllers themselves and not their contents: both animators hold the same one,
  // though they are in different states.
  EXPECT_EQ(curtain->loaded(), late->loaded());
  EXPECT_EQ(log.Count(gb::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("bad_state.json: states.Idle.transitions[0].to: no state named"));
  // The name of a controller that does not exist is not kept, so this animator counts as having
  // none and logs no error. The one error in the log is that of the broken file.
  EXPECT_TRUE(world.Find("Missing")->GetComponent<gb::Animator>()->controller.empty());
  auto* broken = world.Find("Broken")->GetComponent<gb::Animator>();
  // Setting a trigger on an animator whose controller failed to load must do nothing; it stays
  // without a state.
  broken->SetTrigger("Open");
  EXPECT_EQ(broken->loaded(), nullptr);
  EXPECT_TRUE(broken->state.empty());

  curtain->SetTrigger("Open");
  // The event sits at 0.5 s of the clip 'opening', so six frames of 0.1 s carry the animator past
  // it and on into the state Open.
  for (int i = 0; i < 6; ++i)
    world.Frame(0.1f);
  EXPECT_EQ(curtain->state, "Open");
  // Exactly one, so the event is not sent again by the frames that follow it.
  EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "curtain:PingText up"), 1);
  EXPECT_EQ(log.Count(gb::LogLevel::Error), 1) << "each broken file is reported once";
  EXPECT_EQ(log.Count(gb::LogLevel::Warning), 0);
}

}  // namespace

TEST(AnimControllerFile, AVariantIsItsBaseWithItsValuesAndItsOwnKeysOver) {
  const gb::testing::TempFolder dir;
  // The base leaves the sprite prefix to its variants and gives the attack's length.
  dir.Write("anims/fighter.json", R"({"version": 1,
    "values": {"sprite": null, "length": 0.4},
    "states": {"idle": {"clip": "idle"}, "attack": {"clip": "attack"}}, "defaultState": "idle",
    "clips": {"idle": {"length": 1, "loop": true,
                       "tracks": [{"property": "sprite", "keys": [[0, "e/${sprite}_idle"]]}]},
              "attack": {"length": "${length}",
                         "events": [{"time": "${length}", "message": "BackToIdle"}]}}})");
  // Merged into the base key by key: this replaces the length of the idle clip and the value used
  // by the attack, and leaves the other keys of the base alone. It gives no sprite, so that value
  // is still null here.
  dir.Write("anims/slow.json",
            R"({"version": 1, "base": "fighter", "values": {"length": 0.7},
                "clips": {"idle": {"length": 2}}})");
  // Two steps from the fighter. It supplies the missing sprite and takes the length of 0.7 from
  // slow, not the 0.4 of the first base.
  dir.Write("anims/brute.json", R"({"version": 1, "base": "slow", "values": {"sprite": "brute"}})");
  gb::Content content(dir.string());
  std::vector<gb::LoadError> errors;
  const auto brute = gb::ReadController(content, "brute", errors);
  ASSERT_NE(brute, nullptr) << (errors.empty() ? "" : errors[0].ToString());
  // Chains two indices, from the name to the state and from the state to its clip. The name must
  // be one of the controller's states that has a clip, since neither index is checked.
  const auto clipOf = [&](const char* state) -> const gb::AnimationClip& {
    return brute->clips[static_cast<size_t>(
        brute->states[static_cast<size_t>(brute->FindState(state))].clip)];
  };
  const gb::AnimationClip& idle = clipOf("idle");
  EXPECT_EQ(idle.length, 2);  // the variant's key, the base's loop and track beside it
  EXPECT_TRUE(idle.loop);
  ASSERT_EQ(idle.tracks.size(), 1u);
  // A value may stand inside a longer text if it is text itself: "e/${sprite}_idle" with "brute"
  // gives "e/brute_idle".
  EXPECT_EQ(idle.tracks[0].keys[0].text, "e/brute_idle");
  const gb::AnimationClip& attack = clipOf("attack");
  // Here "${length}" is the whole string, so it turns into the number 0.7. The clip and its event
  // use the same value, which keeps BackToIdle at the very end of the clip in each variant.
  EXPECT_FLOAT_EQ(attack.length, 0.7f);
  EXPECT_FLOAT_EQ(attack.events[0].time, 0.7f);
  // The bases are not controllers of their own: the check passes over them.
  EXPECT_EQ(gb::ReadController(content, "slow", errors), nullptr);
  // The vector may already hold entries from earlier calls, so the newest one is looked at.
  EXPECT_NE(errors.back().message.find("a base controller"), std::string::npos);
  EXPECT_TRUE(gb::CheckAnimations(content).empty());
}

TEST(AnimControllerFile, BrokenBasesAndValuesNameTheFileAndTheFault) {
  struct Case {
    const char* file;
    const char* body;
    const char* path;
    const char* message;
  };
  // A file that names itself is the shortest cycle, and the message spells out the chain. A base
  // that cannot be found has an empty path, as the fault is not at a place inside the file. The
  // value 2 may replace a whole string but not be pasted into "c${n}".
  const Case cases[] = {
      {"a", R"({"version": 1, "base": "a"})", "base", "a cycle of bases: a -> a"},
      {"a", R"({"version": 1, "base": 3})", "base", "must name the controller"},
      {"a", R"({"version": 1, "base": "none"})", "", "no controller named 'none'"},
      {"a", R"({"version": 1, "states": {"S": {"clip": "${clip}"}}})", "states.S.clip",
       "no value 'clip'"},
      {"a", R"({"version": 1, "values": {"n": 2}, "states": {"S": {"clip": "c${n}"}}})",
       "states.S.clip", "value 'n' is a whole number, so it must stand alone"},
      {"a", R"({"version": 1, "values": [1]})", "values", "must be an object"},
  };
  for (const Case& c : cases) {
    // A fresh folder for each case, so that the check finds this one file and the first error is
    // about it.
    const gb::testing::TempFolder dir;
    dir.Write(std::string("anims/") + c.file + ".json", c.body);
    gb::Content content(dir.string());
    const std::vector<gb::LoadError> errors = gb::CheckAnimations(content);
    ASSERT_FALSE(errors.empty()) << c.body;
    EXPECT_EQ(errors[0].path, c.path) << c.body;
    EXPECT_NE(errors[0].message.find(c.message), std::string::npos)
        << c.body << "\n  gave: " << errors[0].message;
  }
  // A long chain of bases is too deep, not a cycle.
  const gb::testing::TempFolder dir;
  dir.Write("anims/c0.json", R"({"version": 1, "states": {"S": {}}})");
  // Each file is based on the one before, so c17 has 17 bases under it and c15 has 15. The first
  // is refused and the second accepted, which puts the limit between them; c16 is not tested.
  for (int i = 1; i <= 17; ++i)
    dir.Write("anims/c" + std::to_string(i) + ".json",
              R"({"version": 1, "base": "c)" + std::to_string(i - 1) + "\"}");
  gb::Content content(dir.string());
  std::vector<gb::LoadError> errors;
  EXPECT_EQ(gb::ReadController(content, "c17", errors), nullptr);
  // One error for the whole chain, not one for each file on the way down.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].message.find("bases too deep"), std::string::npos) << errors[0].message;
  // The vector still holds the error of c17, so this checks the returned controller and not the
  // error count.
  EXPECT_NE(gb::ReadController(content, "c15", errors), nullptr);
}
