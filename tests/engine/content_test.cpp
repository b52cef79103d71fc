/*
 * Checks that content folders load into worlds as written, and that faults in them are reported
 * with file, place and reason. The first tests load scenes and templates from the test data folder
 * and look at the fields, references, layers and wake calls that result. The others write small
 * projects into a temporary folder, spoil one or more things, and compare the errors from a scene
 * load or from CheckContent. Two tables of broken cases feed parameterized tests, so a new fault
 * is mostly a new row. Error order is tested where errors are read by index.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "case_name.h"
#include "engine/content/content_check.h"
#include "engine/content/dump.h"
#include "engine/core/text_file.h"
#include "engine/fixtures.h"
#include "engine/log.h"
#include "platform/temp_folder.h"

using gbtest::Calls;
using gbtest::Probe;
using gbtest::Recorder;

namespace {

// This folder also has to pass CheckContent without an error in a later test, so a deliberately
// broken file cannot be added to it.
const std::string kContent = std::string(GB_TEST_DATA) + "/content";

class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    // The list of calls is shared by the test components of all tests in the process. Without
    // clearing it, wake calls of an earlier test would add to the counts taken here.
    Calls().clear();
    std::vector<gb::LoadError> errors;
    // A failed assertion in SetUp makes the test framework skip the test body, so the tests can
    // take a loaded project for granted.
    ASSERT_TRUE(content.LoadProject(errors));
  }
  // Outlives the worlds, which are locals of the test bodies and hold a pointer to it.
  gb::Content content{kContent};
};

// A fighter that takes its floating bar (another root object) with it when it goes.
class BarOwner : public gb::Component {
 public:
  // A handle reads as empty once its object is gone, which a plain pointer could not show. That
  // matters because the bar is a root object and may be unloaded before its owner.
  gb::Handle<gb::GameObject> bar;
  // Runs while the scene is being taken down, so it asks for another object's destruction in the
  // middle of destroying.
  void OnDestroy() override { Destroy(bar.get()); }
};

TEST_F(Scenes, AnObjectDestroyedByAnotherAsASceneUnloadsIsNotLeftPending) {
  gb::World world(&content);
  gb::GameObject& fighter = world.CreateObject("Fighter");
  gb::GameObject& bar = world.CreateObject("Bar");
  fighter.AddComponent<BarOwner>()->bar = gb::Handle<gb::GameObject>(&bar);
  std::vector<gb::LoadError> errors;
  // Loading unloads both objects. Destroying the fighter asks for the bar to be destroyed too, so
  // the bar is reached twice: as a root object of the old scene and through its owner.
  ASSERT_TRUE(world.LoadSceneNow("Sandbox", errors));
  EXPECT_EQ(world.Find("Bar"), nullptr);
  // Under the sanitizers a freed bar still in the pending list fails here.
  world.FlushDestroys();
  EXPECT_EQ(world.Find("Fighter"), nullptr);
}

TEST_F(Scenes, ASceneSetsFieldsReferencesAndTemplateOverrides) {
  gb::World world(&content);
  std::vector<gb::LoadError> errors;
  ASSERT_TRUE(world.LoadSceneNow("Sandbox", errors));
  // Lists each error by itself, so a fault in the test data shows its file and place and not just
  // a failed check further down.
  for (const auto& e : errors)
    ADD_FAILURE() << e.ToString();

  gb::GameObject* hero = world.Find("Hero");
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->layer(), 8);
  EXPECT_NEAR(world.Find("Hero/Muzzle")->transform().position().x, 0.5f, 1e-5f) << "mirrored";
  auto* r = hero->GetComponent<Recorder>();
  EXPECT_EQ(r->count, 3);
  EXPECT_FLOAT_EQ(r->speed, 2.5f);
  EXPECT_TRUE(r->flag);
  EXPECT_EQ(r->offset, (gb::Vec3{1, 2, 3}));
  // Colours are written with a byte for each channel and held as fractions, so a green of 128
  // reads as 128 / 255, about 0.502.
  EXPECT_NEAR(r->tint.g, 128 / 255.0f, 1e-6f);
  EXPECT_EQ(r->numbers, (std::vector<int>{1, 2, 3}));
  // References may point at objects later in the file.
  EXPECT_EQ(r->target.get(), world.Find("Crate/Lid"));
  // Two kinds of reference: target leads to an object, while peer leads to a component, so the
  // loader has to find the object at the path and then the Recorder on it.
  EXPECT_EQ(r->peer.get(), world.Find("Crate")->GetComponent<Recorder>());
  ASSERT_NE(r->spawn, nullptr);
  EXPECT_EQ(r->spawn->name, "crate");

  auto* crate = world.Find("Crate")->GetComponent<Recorder>();
  EXPECT_EQ(crate->count, 9) << "an override beats the template's value";
  EXPECT_EQ(crate->label, "crate");
  // The same field resolves from two starting points. Set by an override in the scene, the path is
  // looked up in the scene; set inside the template, as for Crate2 below, it starts at the
  // instance's root.
  EXPECT_EQ(crate->target.get(), world.Find("Hero/Muzzle")) << "overrides resolve in the scene";
  EXPECT_EQ(world.Find("Crate/Lid")->GetComponent<Probe>()->id, 5);
  EXPECT_NEAR(world.Find("Crate")->transform().position().x, 4, 1e-6f);

  gb::GameObject* crate2 = world.Find("Crate2");
  ASSERT_NE(crate2, nullptr);
  // Switched off in the scene, so its components must not wake. A wake here would raise the count
  // at the end of the test above one.
  EXPECT_FALSE(crate2->activeSelf());
  EXPECT_EQ(crate2->layer(), 9);
  // Inside a template, paths are from the instance's own root.
  EXPECT_EQ(crate2->GetComponent<Recorder>()->target.get(), world.Find("Crate2/Lid"));
  // Only active objects woke.
  EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "crate:Awake"), 1);
}

TEST_F(Scenes, InstantiatedTemplatesAreIndependentCopies) {
  gb::World world(&content);
  std::vector<gb::LoadError> errors;
  const gb::Template* t = content.FindTemplate("crate", errors);
  ASSERT_NE(t, nullptr);
  gb::GameObject* a = world.Instantiate(t, {1, 1, 0});
  // Half a turn about the vertical axis is how an object faces the other way; its child then
  // reports itself as mirrored.
  gb::GameObject* b = world.Instantiate(t, {2, 1, 0}, {0, -180, 0});
  ASSERT_TRUE(a && b);
  // Each copy's reference must lead to its own lid. If references were resolved once for the
  // template, both copies would share one target.
  EXPECT_EQ(a->GetComponent<Recorder>()->target.get(), a->Find("Lid"));
  EXPECT_EQ(b->GetComponent<Recorder>()->target.get(), b->Find("Lid"));
  EXPECT_TRUE(b->Find("Lid")->transform().mirrored());
  // Counted before a frame has run, so waking has to happen inside Instantiate.
  EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "crate:Awake"), 2) << "awake at once";

  // Starts after the good copies are made, so the single error counted belongs to the call with no
  // template.
  gb::LogCapture log;
  EXPECT_EQ(world.Instantiate(nullptr, {}), nullptr);
  EXPECT_EQ(log.Count(gb::LogLevel::Error), 1);
}

TEST_F(Scenes, EverySceneStartsAtNormalSpeedEvenWhenLoadedFromAFrozenOne) {
  gb::World world(&content);
  std::vector<gb::LoadError> errors;
  ASSERT_TRUE(world.LoadSceneNow("Start", errors));
  // The frame below must carry out the load although game time stands still; otherwise a paused
  // game could not leave its scene.
  world.time().timeScale = 0;
  world.LoadScene("Sandbox");
  world.Frame(0.01f);
  EXPECT_EQ(world.sceneName(), "Sandbox");
  EXPECT_EQ(world.time().timeScale, 1.0f);
}

TEST_F(Scenes, LayerNamesBecomeNumbersAndMasksAtLoadAndDumpAsNumbers) {
  gb::World world(&content);
  // A template built in code, with no file behind it. Its fields use layer names, which are looked
  // up in the project of the world's content.
  const gb::Template t{
      "named",
      "",
      {{"name", "Named"},
       {"components",
        {{{"type", "Recorder"},
          {"fields",
           {{"hits", {"Hero", "Enemy"}}, {"floorLayer", "Enemy"}, {"icon", "any/sprite"}}}}}}}};
  std::vector<gb::LoadError> errors;
  gb::GameObject* obj = world.Instantiate(&t, {}, {}, errors, {});
  // The message is put together only when the check fails, and then there is a first error to
  // print.
  ASSERT_TRUE(errors.empty()) << errors[0].ToString();
  const Recorder* r = obj->GetComponent<Recorder>();
  // Layers 8 and 9 set bits 8 and 9: 256 + 512 = 768, the number the dump shows below.
  EXPECT_EQ(r->hits.bits, (1 << 8) | (1 << 9));
  EXPECT_TRUE(r->hits.Has(9));
  EXPECT_FALSE(r->hits.Has(0));
  EXPECT_EQ(r->floorLayer, 9);
  EXPECT_EQ(r->icon, "any/sprite") << "a folder without art checks no sprite name";
  // The template's object is the only one in this world, so it is the first in the dump, with the
  // Recorder as its first component.
  const gb::Json fields = gb::DumpWorld(world)[0]["components"][0]["fields"];
  EXPECT_EQ(fields["hits"], 768);
  EXPECT_EQ(fields["floorLayer"], 9);
}

TEST_F(Scenes, LoadsAreDeferredAndLastingObjectsSurviveThem) {
  gb::World world(&content);
  std::vector<gb::LoadError> errors;
  ASSERT_TRUE(world.LoadSceneNow("Start", errors));
  // Marks this one object to be carried over. Local stays unmarked, so the two show the difference
  // across the same load.
  world.KeepOnLoad(*world.Find("Keeper"));
  // Held as a handle because its object is destroyed by the load; the check below needs something
  // that can tell.
  gb::Handle<gb::GameObject> local = world.Find("Local");

  world.LoadScene("Sandbox");
  // LoadScene only notes the request. The running scene stays until the next frame, so code that
  // calls it can finish with its objects still there.
  EXPECT_EQ(world.sceneName(), "Start");
  world.Frame(0.01f);
  EXPECT_EQ(world.sceneName(), "Sandbox");
  // Scenes are numbered from 0 by their place in the build list, so Start is 0, the number used to
  // go back to it below.
  EXPECT_EQ(world.sceneIndex(), 1);
  EXPECT_FALSE(local);
  EXPECT_NE(world.Find("Keeper"), nullptr);
  EXPECT_NE(world.Find("Hero"), nullptr);

  world.LoadScene(0);
  world.Frame(0.01f);
  EXPECT_EQ(world.sceneName(), "Start");
  // The kept Keeper, and the scene's own Keeper and Local: a scene may bring a second copy of a
  // lasting object, and it is that object's job to notice.
  EXPECT_EQ(world.FindObjectsOfType<Recorder>().size(), 3u);

  gb::LogCapture log;
  // Past the end of the build list. It must log one error and leave no request behind, or the next
  // frame would try to load a scene that does not exist.
  world.LoadScene(7);
  EXPECT_EQ(log.Count(gb::LogLevel::Error), 1);
  EXPECT_FALSE(world.pendingScene());
}

// --- load errors

struct BrokenCase {
  // Names the case in failure messages, and in the printed parameter through PrintTo.
  const char* what;
  const char* scene;    // the scene file's text
  const char* message;  // part of the error
  // Compared as a whole, unlike the message. It is empty when the fault belongs to the file and
  // not to one object.
  const char* path;     // object path the error names
};
// The test framework finds this by argument type and uses it to print a parameter; without it a
// failure would show the struct's raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
  *os << c.what;
}

// Writes a small project for each case, in which the scene file is still to come. What the cases
// refer to lives here, so a change to a layer, sprite or template can change which error a case
// meets.
class BrokenContent : public ::testing::TestWithParam<BrokenCase> {
 protected:
  void SetUp() override {
    // The build list names the scene that each case writes. Hero and Ground are the known layers,
    // so the cases can use names such as Lava and Floor as unknown ones.
    Write("project.json",
          R"({"version": 1, "buildList": ["Broken"], "layers": {"Hero": 8, "Ground": 10}})");
    // Sprite names are checked only when the project has art, so this file has to exist for the
    // misspelt sprite cases to fail.
    Write(
        "art/box.json",
        R"({"version": 1, "sprites": [{"name": "red", "size": [1, 1], "shapes": [{"type": "rect", "size": [1, 1], "fill": "#ff0000"}]}]})");
    // Knocks on whoever plays it: only a Recorder answers Ping.
    Write(
        "anims/door.json",
        R"({"version": 1, "states": {"Shut": {"clip": "shut"}}, "clips": {"shut": {"length": 1, "events": [{"time": 0.5, "message": "Ping"}]}}})");
    // Two templates, each based on the other. Loading the project alone does not object to them;
    // the cycle is met when a scene builds loop_a.
    Write("templates/loop_a.json", R"({"version": 1, "object": {"template": "loop_b"}})");
    Write("templates/loop_b.json", R"({"version": 1, "object": {"template": "loop_a"}})");
    // The root is named Box although the file is box, so errors show which of the two names they
    // use. In has no Probe, which the case of an override on a missing component needs.
    Write("templates/box.json",
          R"({"version": 1, "object": {"name": "Box", "children": [{"name": "In"}]}})");
  }
  void Write(const std::string& name, const std::string& text) { dir.Write(name, text); }

  gb::testing::TempFolder dir;
};

TEST_P(BrokenContent, NamesTheFileThePathAndWhatIsWrong) {
  const BrokenCase& c = GetParam();
  // Written before the content is made and the project loaded, so the scene is there however early
  // the folder is looked at.
  Write("scenes/Broken.json", c.scene);
  gb::Content content(dir.string());
  std::vector<gb::LoadError> errors;
  content.LoadProject(errors);
  // The project itself has to load cleanly; this makes sure that the errors looked at below come
  // from loading the scene.
  ASSERT_TRUE(errors.empty());
  gb::World world(&content);
  gb::GameObject& before = world.CreateObject("Before");
  world.LoadSceneNow("Broken", errors);

  ASSERT_FALSE(errors.empty()) << c.what;
  // Only the first error is compared, so it must be the fault itself and not something that
  // follows from it.
  const gb::LoadError& e = errors.front();
  EXPECT_NE(e.file.find("Broken.json"), std::string::npos) << c.what << ": " << e.ToString();
  EXPECT_NE(e.message.find(c.message), std::string::npos) << c.what << ": " << e.ToString();
  EXPECT_EQ(e.path, c.path) << c.what << ": " << e.ToString();
  // The check lists the same error.
  const auto all = gb::CheckContent(dir.string());
  EXPECT_FALSE(all.empty());
  (void)before;
}

// The numbers sit just where a silent conversion would go wrong: 4294967336 is 2^32 + 40 and would
// wrap to 40 in 32 bits, and 1e308 fits a double but not a float. The expected paths show how an
// object is named in an error: names joined by slashes for a child, "Box" for the root name a
// template gives, "box" for the template when the instance's own name is unusable, and "?" when
// there is no name at all.
INSTANTIATE_TEST_SUITE_P(
    Engine, BrokenContent,
    ::testing::Values(
        BrokenCase{"syntax", R"({"version": 1, "objects": [)", "not valid JSON", ""},
        BrokenCase{"no version", R"({"objects": []})", "missing \"version\"", ""},
        BrokenCase{"future version", R"({"version": 2, "objects": []})", "unsupported version 2",
                   ""},
        BrokenCase{"no objects", R"({"version": 1})", "missing \"objects\"", ""},
        BrokenCase{"bad layout line",
                   R"({"version": 1, "objects": [{"name": "A", "layout": ["mark 8 0"]}]})",
                   "layout line 1: a mark is 'mark Name x y'", "A"},
        BrokenCase{"unknown layout piece",
                   R"({"version": 1, "objects": [{"name": "A", "layout": ["tower 8 0"]}]})",
                   "layout line 1: no piece 'tower'", "A"},
        BrokenCase{
            "inline template of an unknown base",
            R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"spawn": {"template": "ghost"}}}]}]})",
            "Recorder.spawn: template 'ghost' cannot be loaded", "A"},
        BrokenCase{
            "unknown type",
            R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
            "unknown component type 'Nope'", "A"},
        BrokenCase{
            "unknown field",
            R"({"version": 1, "objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Recorder", "fields": {"nope": 1}}]}]}]})",
            "unknown field 'nope' of Recorder", "A/B"},
        BrokenCase{
            "wrong kind",
            R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"count": "three"}}]}]})",
            "Recorder.count: expected a whole number", "A"},
        BrokenCase{
            "dangling reference",
            R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"target": "Ghost/Arm"}}]}]})",
            "no object at path 'Ghost/Arm'", "A"},
        BrokenCase{
            "reference without the component",
            R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"peer": "B"}}]}, {"name": "B"}]})",
            "'B' has no Recorder component", "A"},
        BrokenCase{"missing template",
                   R"({"version": 1, "objects": [{"template": "ghost", "name": "G"}]})",
                   "template 'ghost' cannot be loaded", "G"},
        BrokenCase{
            "template field",
            R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"spawn": "ghost"}}]}]})",
            "template 'ghost' cannot be loaded", "A"},
        BrokenCase{"template cycle",
                   R"({"version": 1, "objects": [{"template": "loop_a", "name": "L"}]})",
                   "template cycle", "L"},
        BrokenCase{"unknown layer",
                   R"({"version": 1, "objects": [{"name": "A", "layer": "Lava"}]})",
                   "unknown layer \"Lava\"", "A"},
        BrokenCase{
            "override of a missing child",
            R"({"version": 1, "objects": [{"template": "box", "overrides": {"Out/Probe.id": 1}}]})",
            "no child 'Out'", "Box"},
        BrokenCase{
            "override of a missing component",
            R"({"version": 1, "objects": [{"template": "box", "overrides": {"In/Probe.id": 1}}]})",
            "'Box/In' has no Probe component", "Box"},
        BrokenCase{"unnamed object", R"({"version": 1, "objects": [{"position": [0, 0]}]})",
                   "needs a \"name\"", "?"},
        BrokenCase{"instance name of the wrong kind",
                   R"({"version": 1, "objects": [{"template": "box", "name": 5}]})",
                   "\"name\" must be a text, got a whole number", "box"},
        BrokenCase{"object name of the wrong kind",
                   R"({"version": 1, "objects": [{"name": ["A"]}]})",
                   "\"name\" must be a text, got an array", "?"},
        BrokenCase{
            "whole number beyond its type",
            R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"count": 4294967336}}]}]})",
            "Recorder.count: expected a whole number from -2147483648 to 2147483647, got "
            "4294967336",
            "A"},
        BrokenCase{
            "number beyond float range",
            R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"speed": 1e308}}]}]})",
            "Recorder.speed: expected a number from -1000000 to 1000000", "A"},
        BrokenCase{"position beyond sane sizes",
                   R"({"version": 1, "objects": [{"name": "A", "position": [1e30, 0]}]})",
                   "position: item 0: expected a number from -1000000 to 1000000", "A"},
        BrokenCase{
            "vector field beyond sane sizes",
            R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"offset": [0, -1e30, 0]}}]}]})",
            "Recorder.offset: item 1: expected a number from -1000000 to 1000000", "A"},
        BrokenCase{"misspelt property",
                   R"({"version": 1, "objects": [{"name": "A", "postion": [0, 0]}]})",
                   "unknown object property 'postion'", "A"},
        BrokenCase{
            "unknown scene",
            R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "SceneSwitch", "fields": {"scene": "Brokn"}}]}]})",
            "SceneSwitch.scene: no scene 'Brokn' in scenes", "A"},
        BrokenCase{"layer number", R"({"version": 1, "objects": [{"name": "A", "layer": 8}]})",
                   "a layer is a name from project.json", "A"},
        BrokenCase{
            "animation event nobody receives",
            R"({"version": 1, "objects": [{"name": "A", "children": [{"name": "Door", "components": [{"type": "Probe"}, {"type": "Animator", "fields": {"controller": "door"}}]}]}]})",
            "Animator.controller: no component of 'A/Door' answers the events of controller "
            "'door': clip 'shut' at 0.5 s: 'Ping'",
            "A/Door"},
        BrokenCase{
            "unknown controller",
            R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "Animator", "fields": {"controller": "dor"}}]}]})",
            "Animator.controller: no controller 'dor' in anims", "A"},
        BrokenCase{
            "unknown sprite of a renderer",
            R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "box/rde"}}]}]})",
            "SpriteRenderer.sprite: no sprite 'box/rde' in art", "A"},
        BrokenCase{
            "unknown sprite of an image",
            R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "UiImage", "fields": {"sprite": "red"}}]}]})",
            "UiImage.sprite: no sprite 'red' in art", "A"},
        BrokenCase{
            "unknown sprite of a game field",
            R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"icon": "box/blue"}}]}]})",
            "Recorder.icon: no sprite 'box/blue' in art", "A"},
        BrokenCase{
            "unknown sound clip",
            R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"sound": "bang"}}]}]})",
            "Recorder.sound: sound clip 'bang' cannot be loaded", "A"},
        BrokenCase{
            "unknown layer in a mask",
            R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"hits": ["Hero", "Lava"]}}]}]})",
            "Recorder.hits: item 1: no layer 'Lava' in project.json", "A"},
        BrokenCase{
            "mask as a number",
            R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"hits": 256}}]}]})",
            "Recorder.hits: expected a list of layer names", "A"},
        BrokenCase{
            "unknown layer of a layer field",
            R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"floorLayer": "Floor"}}]}]})",
            "Recorder.floorLayer: no layer 'Floor' in project.json", "A"},
        BrokenCase{
            "layer field as a number",
            R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"floorLayer": 10}}]}]})",
            "Recorder.floorLayer: expected a layer name", "A"}),
    gbtest::CaseName());

// --- every kind of file under a content folder

struct BrokenFile {
  const char* what;
  // Joined to the temporary folder for both writing and comparing, so the error must carry the
  // full path of this very file.
  const char* file;  // under the content folder
  const char* text;
  // Empty when the whole file is at fault; otherwise an object, sprite or key path, depending on
  // the kind of file.
  const char* path;     // the place in the file the error names
  const char* message;  // part of the error
};
void PrintTo(const BrokenFile& c, std::ostream* os) {
  *os << c.what;
}

// Lays down the smallest project that has a scene, then lets each case add one file or write over
// one of these two.
class BrokenFileKinds : public ::testing::TestWithParam<BrokenFile> {
 protected:
  void SetUp() override {
    dir.Write("project.json", R"({"version": 1, "buildList": ["A"]})");
    dir.Write("scenes/A.json", R"({"version": 1, "objects": [{"name": "X"}]})");
  }
  gb::testing::TempFolder dir;
};

TEST_P(BrokenFileKinds, TheContentCheckNamesTheFileThePlaceAndTheFault) {
  const BrokenFile& c = GetParam();
  dir.Write(c.file, c.text);
  const std::vector<gb::LoadError> errors = gb::CheckContent(dir.path().string());
  const std::string file = (dir.path() / c.file).string();
  // Looks through the whole list and not just the first entry, since one broken file may bring
  // others after it. File and place must match exactly, and the same error must hold all three
  // parts.
  const bool found = std::any_of(errors.begin(), errors.end(), [&](const gb::LoadError& e) {
    return e.file == file && e.path == c.path && e.message.find(c.message) != std::string::npos;
  });
  EXPECT_TRUE(found) << c.what << ": "
                     << (errors.empty() ? "no error" : "first error " + errors.front().ToString());
}

// The first two rows write over the project and the scene that SetUp made; the others add a file.
// The rows expecting "not a file the game reads" cover the three ways a file can be out of place:
// a wrong ending in a known folder, an unknown folder, and a loose file beside the project.
INSTANTIATE_TEST_SUITE_P(
    Content, BrokenFileKinds,
    ::testing::Values(
        BrokenFile{"project", "project.json", R"({"version": 1, "buildList": "A"})", "",
                   "buildList"},
        BrokenFile{"scene", "scenes/A.json",
                   R"({"version": 1, "objects": [{"name": "X", "position": [1e30, 0]}]})", "X",
                   "position: item 0: expected a number from"},
        BrokenFile{"template", "templates/t.json",
                   R"({"version": 1, "object": {"name": "T", "components": [{"type": "Nope"}]}})",
                   "T", "unknown component type 'Nope'"},
        BrokenFile{
            "sprite", "art/box.json",
            R"({"version": 1, "sprites": [{"name": "a", "size": [1, 1], "shapes": [{"type": "circle", "radius": "big", "fill": "#ff0000"}]}]})",
            "box/a", "shape 0: 'radius' must be a number"},
        BrokenFile{"palette", "art/palette.json", R"({"version": 1, "colors": {"red": 5}})", "red",
                   "expected"},
        BrokenFile{"animation", "anims/door.json",
                   R"({"version": 1, "states": {"S": {"speed": "fast"}}})", "states.S.speed",
                   "expected a number, got"},
        BrokenFile{
            "sound", "sound/beep.json",
            R"({"version": 1, "volum": 1, "layers": [{"wave": "sine", "from": 440, "length": 1}]})",
            "volum", "unknown key 'volum'"},
        BrokenFile{"a sound saved as another kind of file", "sound/beep.wav", "RIFF", "",
                   "not a file the game reads"},
        BrokenFile{"a folder the game does not read", "levels/A.json", "{}", "",
                   "not a file the game reads"},
        BrokenFile{"a stray file beside the project", "notes.json", "{}", "",
                   "not a file the game reads"},
        BrokenFile{"a licence notice of another kind", "licences/MIT.pdf", "%PDF", "",
                   "not a file the game reads"},
        BrokenFile{"a stand-in state of no controller", "ui/looks.json",
                   R"({"version": 1, "standInStates": [{"controller": "nope", "state": "A"}]})",
                   "standInStates[0]", "no controller 'nope'"},
        BrokenFile{"a misspelt key of the interface's looks", "ui/looks.json",
                   R"({"version": 1, "slices": []})", "slices", "unknown key"}),
    gbtest::CaseName());

TEST(ContentCheck, TheInterfaceLooksNameSpritesOfTheArt) {
  const gb::testing::TempFolder dir;
  dir.Write("project.json", R"({"version": 1, "buildList": ["A"]})");
  dir.Write("scenes/A.json", R"({"version": 1, "objects": [{"name": "X"}]})");
  dir.Write("art/palette.json", R"({"version": 1, "colors": {"ink": "#141824"}})");
  // Sprites are named by file and sprite, so this one is boards/button. Its fill is a palette
  // name, which is why the palette is written too.
  dir.Write(
      "art/boards.json",
      R"({"version": 1, "sprites": [{"name": "button", "size": [2, 0.7], "shapes": [{"type": "rect", "size": [2, 0.7], "fill": "ink"}]}]})");
  dir.Write("ui/looks.json", R"({"version": 1, "sliced": ["boards/button", "boards/none"]})");
  const auto errors = gb::CheckContent(dir.string());
  ASSERT_EQ(errors.size(), 1u) << errors.front().ToString();
  // List places count from 0: the good boards/button is at 0 and the missing boards/none at 1.
  EXPECT_EQ(errors[0].path, "sliced[1]");
  EXPECT_EQ(errors[0].message, "no sprite 'boards/none' in the art");
}

TEST(ContentCheck, ListsEveryErrorAtOnceAndPassesTheShippedContent) {
  const gb::testing::TempFolder dir;
  // Missing has no scene file. That must not stop the check, as the faults in the scene and in the
  // template are expected as well.
  dir.Write("project.json", R"({"version": 1, "buildList": ["A", "Missing"]})");
  dir.Write(
      "scenes/A.json",
      R"({"version": 1, "objects": [{"name": "X", "components": [{"type": "Nope"}, {"type": "Recorder", "fields": {"count": 1.5}}]}]})");
  dir.Write("templates/t.json", R"({"version": 1})");
  // Notices for people, beside what the game reads, are no stray files.
  dir.Write("licences/MIT.txt", "Permission is hereby granted");
  const auto errors = gb::CheckContent(dir.string());
  // The order is part of the test: the build list first, then the scene's two components as they
  // stand in the file, then the template. The licence text adds nothing to the count.
  ASSERT_EQ(errors.size(), 4u);
  // The template is reported although no scene uses it, so templates are checked in their own
  // right.
  EXPECT_NE(errors[0].message.find("no scene file for 'Missing'"), std::string::npos);
  EXPECT_NE(errors[1].message.find("unknown component type 'Nope'"), std::string::npos);
  EXPECT_NE(errors[2].message.find("Recorder.count"), std::string::npos);
  EXPECT_NE(errors[3].message.find("missing \"object\""), std::string::npos);

  EXPECT_TRUE(gb::CheckContent(kContent).empty());
}

}  // namespace

namespace {

TEST(ContentCheck, NamesASpriteOrControllerThatIsNotThere) {
  const gb::testing::TempFolder dir;
  dir.Write("project.json", R"({"version": 1, "buildList": ["A"]})");
  dir.Write("art/palette.json", R"({"version": 1, "colors": {"red": "#ff0000"}})");
  dir.Write(
      "art/box.json",
      R"({"version": 1, "sprites": [{"name": "red", "size": [1, 1], "shapes": [{"type": "rect", "size": [1, 1], "fill": "red"}]}]})");
  // One good object and two bad ones, so the check has to tell them apart within one scene and
  // report in file order. No anims folder is written at all: a controller name is still checked
  // then, unlike a sprite name in a folder without art.
  dir.Write("scenes/A.json", R"({"version": 1, "objects": [
    {"name": "Good", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "box/red"}}]},
    {"name": "Typo", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "box/rde"}}]},
    {"name": "Still", "components": [{"type": "Animator", "fields": {"controller": "hero"}}]}]})");
  const auto errors = gb::CheckContent(dir.string());
  ASSERT_EQ(errors.size(), 2u) << (errors.empty() ? "" : errors[0].ToString());
  EXPECT_EQ(errors[0].path, "Typo");
  EXPECT_NE(errors[0].message.find("no sprite 'box/rde'"), std::string::npos);
  EXPECT_EQ(errors[1].path, "Still");
  EXPECT_NE(errors[1].message.find("no controller 'hero'"), std::string::npos);
}

}  // namespace

namespace {

TEST(ContentCheck, NamesAStartStateOrAClipSpriteThatIsNotThere) {
  const gb::testing::TempFolder dir;
  dir.Write("project.json", R"({"version": 1, "buildList": ["A"]})");
  dir.Write(
      "art/box.json",
      R"({"version": 1, "sprites": [{"name": "red", "size": [1, 1], "shapes": [{"type": "rect", "size": [1, 1], "fill": "#ff0000"}]}]})");
  // In each sprite track the first key is good and the second is not, so the error must name the
  // key and not only the track. One track names its property plainly and the other with its
  // component; both count as sprites. The text track shows that other properties may hold any
  // text.
  dir.Write("anims/door.json", R"({"version": 1, "states": {"Shut": {"clip": "shut"}},
    "clips": {"shut": {"length": 0, "tracks": [{"property": "sprite", "keys": [[0, "box/red"], [0, "box/gone"]]},
      {"property": "UiImage.sprite", "keys": [[0, "box/red"], [0, "box/lost"]]}, {"property": "UiText.text", "keys": [[0, "any text"]]}]}}})");
  // The two objects differ only in the start state. Shut exists in the controller and Open does
  // not, so a single error is expected from the scene.
  dir.Write("scenes/A.json", R"({"version": 1, "objects": [
    {"name": "Shut", "components": [{"type": "SpriteRenderer"}, {"type": "Animator", "fields": {"controller": "door", "state": "Shut"}}]},
    {"name": "Ajar", "components": [{"type": "SpriteRenderer"}, {"type": "Animator", "fields": {"controller": "door", "state": "Open"}}]}]})");
  const auto errors = gb::CheckContent(dir.string());
  ASSERT_EQ(errors.size(), 3u) << (errors.empty() ? "" : errors[0].ToString());
  EXPECT_EQ(errors[0].path, "Ajar");
  EXPECT_NE(errors[0].message.find("Animator.state: no state 'Open' in controller 'door'"),
            std::string::npos);
  EXPECT_NE(errors[1].file.find("door.json"), std::string::npos);
  // Tracks and keys count from 0, so keys[1] is the second key, box/gone. Both keys are at time 0,
  // so the place cannot be told by time.
  EXPECT_EQ(errors[1].path, "clips.shut.tracks[0].keys[1]");
  EXPECT_NE(errors[1].message.find("no sprite 'box/gone' in art"), std::string::npos);
  EXPECT_EQ(errors[2].path, "clips.shut.tracks[1].keys[1]");
  EXPECT_NE(errors[2].message.find("UiImage.sprite: no sprite 'box/lost' in art"),
            std::string::npos);
}

}  // namespace

namespace {

TEST(ContentFiles, AFileOverTheSizeLimitIsALoadErrorNamingIt) {
  const gb::testing::TempFolder dir;
  dir.Write("project.json", R"({"version": 1, "buildList": ["A"]})");
  // The padding alone is as long as the limit, so the JSON around it takes the file just over. The
  // spaces are inside a closed string, which keeps the text well formed: size is the reason for
  // the error, not syntax.
  dir.Write("scenes/A.json", R"({"version": 1, "objects": [], "note": ")" +
                                 std::string(gb::kMaxContentFileBytes, ' ') + "\"}");
  const auto errors = gb::CheckContent(dir.string());
  // An oversized file gives one error and no second one about a scene that could not be read.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].file.find("A.json"), std::string::npos);
  // The limit is spelled out here, 16 * 1024 * 1024 = 16777216, so a change to
  // kMaxContentFileBytes needs a change to this text.
  EXPECT_EQ(errors[0].message, "is larger than 16777216 bytes");
}

}  // namespace

namespace {

TEST(ContentFiles, ATemplateRootNamedWithTheWrongKindIsNamedNotRenamed) {
  const gb::testing::TempFolder dir;
  // A build list of one empty scene: an empty one is an error of its own.
  dir.Write("project.json", R"({"version": 1, "buildList": ["A"]})");
  dir.Write("scenes/A.json", R"({"version": 1, "objects": []})");
  // A name of the wrong kind has to be an error. Treating it as no name would quietly give the
  // template another one.
  dir.Write("templates/misnamed.json", R"({"version": 1, "object": {"name": 7}})");
  // The root of a template may go without a name, unlike an object in a scene, so this file must
  // add no error.
  dir.Write("templates/unnamed.json", R"({"version": 1, "object": {}})");
  const auto errors = gb::CheckContent(dir.string());
  ASSERT_EQ(errors.size(), 1u) << errors.front().ToString();
  EXPECT_NE(errors[0].file.find("misnamed.json"), std::string::npos);
  EXPECT_EQ(errors[0].message, "\"name\" must be a text, got a whole number");
}

}  // namespace

namespace {

// One error per fault, each naming where to mend it: a typo in a template once (with the
// number of places it is built), a bad override on a layout line with its line, a chain of
// templates too deep as too deep, a flag of the wrong kind in art with its file, sprite and field.
TEST(ContentCheck, EachFaultIsOneErrorNamingWhereToMendIt) {
  const gb::testing::TempFolder dir;
  dir.Write("project.json", R"({"version": 1, "buildList": ["A"]})");
  // The misspelt field sits in a template used as a layout piece, so the same fault turns up
  // wherever a pad is built.
  dir.Write("templates/level/pad.json", R"({"version": 1, "object": {"name": "Pad",
    "components": [{"type": "Recorder", "fields": {"cuont": 1}}]}})");
  dir.Write("templates/level/post.json", R"({"version": 1, "object": {"name": "Post",
    "components": [{"type": "Recorder"}]}})");
  dir.Write("templates/t0.json", R"({"version": 1, "object": {"name": "T"}})");
  // Eighteen files in a row, each built on the one before, down to t0 which stands on its own. The
  // chain ends, so calling it a cycle would be wrong; it is only deeper than the loader allows.
  for (int i = 1; i <= 17; ++i)
    dir.Write("templates/t" + std::to_string(i) + ".json",
              R"({"version": 1, "object": {"template": "t)" + std::to_string(i - 1) + R"("}})");
  // Four pads and one post. The post sets a whole number field to a word on the second line, which
  // is the line the error has to give, counted from 1.
  dir.Write("scenes/A.json", R"({"version": 1, "objects": [{"name": "Level", "layout": [
    "pad 0 0", "post 1 0 Recorder.count=many", "pad 2 0", "pad 3 0", "pad 4 0"]}]})");
  // A flag given as a number: span is 1 where true or false is wanted.
  dir.Write("art/box.json", R"({"version": 1, "sprites": [{"name": "floor", "size": [1, 1],
    "stretch": "x", "shapes": [{"type": "rect", "size": [1, 1], "fill": "#ff0000", "span": 1}]}]})");
  const auto errors = gb::CheckContent(dir.string());
  // Picks errors by a part of their message, so this test does not depend on the order in which
  // the faults are found. It returns copies.
  const auto matching = [&](const std::string& part) {
    std::vector<gb::LoadError> out;
    for (const gb::LoadError& e : errors)
      if (e.message.find(part) != std::string::npos)
        out.push_back(e);
    return out;
  };
  const auto typo = matching("unknown field 'cuont'");
  ASSERT_EQ(typo.size(), 1u);
  // The error leads to the template, where the typo is mended, and not to the scene that uses it.
  EXPECT_EQ(typo[0].file, (dir.path() / "templates/level/pad.json").string());
  // Four pads in the layout and one more for the template, which is checked by itself as well: 4 +
  // 1 = 5 meetings, told as one error.
  EXPECT_NE(typo[0].message.find("(met at 5 places the template is built)"), std::string::npos)
      << typo[0].message;
  const auto line = matching("Recorder.count");
  ASSERT_EQ(line.size(), 1u);
  // Objects made by a layout get the piece's name with a number, so the path alone would not lead
  // to the line in the file; the message adds it.
  EXPECT_EQ(line[0].path, "Level/Post01");
  EXPECT_NE(line[0].message.find("layout line 2: Recorder.count"), std::string::npos)
      << line[0].message;
  const auto deep = matching("too deep");
  // More than one is accepted here, since the chain is made of separate templates and each is
  // checked.
  ASSERT_FALSE(deep.empty());
  EXPECT_TRUE(matching("cycle").empty()) << matching("cycle")[0].ToString();
  const auto art = matching("'span' must be true or false");
  ASSERT_EQ(art.size(), 1u);
  EXPECT_EQ(art[0].file, (dir.path() / "art/box.json").string());
  // The sprite within its file, box/floor; the message itself names the field.
  EXPECT_EQ(art[0].path, "box/floor");
}

}  // namespace
