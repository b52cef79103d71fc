// Templates that build on templates, inline templates in fields, box colliders that fit their
// sprite, and the layout lines of an area.
#include <gtest/gtest.h>

#include "engine/fixtures.h"
#include "engine/physics.h"
#include "engine/render/null_renderer.h"
#include "engine/render/render_system.h"
#include "engine/sprite.h"
#include "platform/temp_folder.h"

using gbtest::Recorder;

namespace {

// A content folder of its own: a base template, a variant, a variant of the variant, and level
// pieces for layouts.
class Templates : public ::testing::Test {
 protected:
  // Builds a chain of templates: sprinter builds on runner and runner on walker, each overriding
  // only some fields so that a test can tell which level a value came from. pit builds on ground
  // in the same way for layouts, and lamp is a piece with no components at all. The files must be
  // on disk before the project is loaded.
  void SetUp() override {
    Write("project.json", R"({"version": 1, "buildList": ["Area"], "layers": {"Ground": 10}})");
    Write("scenes/Area.json", R"({"version": 1, "objects": []})");
    Write("templates/walker.json", R"({"version": 1, "object": {"name": "Walker",
      "components": [{"type": "Recorder", "fields": {"label": "base", "count": 1, "speed": 1}}],
      "children": [{"name": "Eye", "components": [{"type": "Probe", "fields": {"id": 1}}]}]}})");
    Write("templates/runner.json", R"({"version": 1, "object": {"template": "walker",
      "overrides": {"Recorder.label": "variant", "Recorder.count": 2, "Eye/Probe.id": 2}}})");
    Write("templates/sprinter.json", R"({"version": 1, "object": {"template": "runner",
      "name": "Sprinter", "overrides": {"Recorder.speed": 3}}})");
    Write("templates/level/ground.json", R"({"version": 1, "object": {"name": "Ground",
      "layer": "Ground", "components": [{"type": "SpriteRenderer", "fields": {"sprite":
      "level/ground_4"}}, {"type": "BoxCollider2D"}]}})");
    Write("templates/level/pit.json", R"({"version": 1, "object": {"template": "level/ground",
      "name": "PitFloor", "overrides": {"SpriteRenderer.color": "#8090b0"}}})");
    Write("templates/level/lamp.json", R"({"version": 1, "object": {"name": "Lamp"}})");
    std::vector<gb::LoadError> errors;
    content.emplace(dir.string());
    ASSERT_TRUE(content->LoadProject(errors));
  }
  void Write(const std::string& name, const std::string& text) { dir.Write(name, text); }
  /// Loads a scene of these objects; the errors are returned.
  std::vector<gb::LoadError> Load(gb::World& world, const std::string& objects) {
    // `objects` is pasted in as it stands, so it must be a whole JSON array. The scene file is
    // overwritten on each call.
    Write("scenes/Area.json", R"({"version": 1, "objects": )" + objects + "}");
    std::vector<gb::LoadError> errors;
    world.LoadSceneNow("Area", errors);
    return errors;
  }

  // Declared before the content that reads it, so the folder is removed last.
  gb::testing::TempFolder dir;
  std::optional<gb::Content> content;
};

// Count goes from 1 in walker to 2 in runner to 9 in the instance; label goes from base to variant
// in runner; speed stays 1 until sprinter sets 3.
TEST_F(Templates, OverridesApplyBaseThenVariantThenInstance) {
  gb::World world(&*content);
  const auto errors = Load(world, R"([
    {"template": "sprinter", "overrides": {"Recorder.count": 9}},
    {"template": "runner", "name": "Runner"}])");
  ASSERT_TRUE(errors.empty()) << errors.front().ToString();
  auto* sprinter = world.Find("Sprinter")->GetComponent<Recorder>();
  EXPECT_EQ(sprinter->label, "variant") << "the variant beats the base";
  EXPECT_EQ(sprinter->count, 9) << "the instance beats the variant";
  EXPECT_FLOAT_EQ(sprinter->speed, 3) << "the variant of the variant beats the base";
  // An override reaches a child by its path: runner's Eye/Probe.id turns walker's 1 into 2, and
  // sprinter inherits that.
  EXPECT_EQ(world.Find("Sprinter/Eye")->GetComponent<gbtest::Probe>()->id, 2);
  auto* runner = world.Find("Runner")->GetComponent<Recorder>();
  EXPECT_EQ(runner->count, 2);
  EXPECT_FLOAT_EQ(runner->speed, 1) << "what no level overrides keeps the base's value";
}

// A variant that adds parts of its own names them from its root, as its base does.
TEST_F(Templates, AVariantsAddedPartsNameTheirPathsFromItsRoot) {
  Write("templates/archer.json", R"({"version": 1, "object": {"template": "walker",
    "name": "Archer", "overrides": {"Recorder.target": "Bow"},
    "components": [{"type": "Probe"}, {"type": "Recorder", "fields": {"target": "Bow/String",
      "peer": "."}}],
    "children": [{"name": "Bow", "children": [{"name": "String"}]}]}})");
  gb::World world(&*content);
  const auto errors = Load(world, R"([{"template": "archer"}])");
  ASSERT_TRUE(errors.empty()) << errors.front().ToString();
  // The inherited Recorder comes first and the added one second. The override, written as
  // Recorder.target, lands on the first, and the added one's peer ".", the root itself, finds the
  // first too.
  const auto recorders = world.Find("Archer")->GetComponents<Recorder>();
  ASSERT_EQ(recorders.size(), 2u);
  // Bow exists only in the variant, though the Recorder pointing to it comes from walker, so the
  // path has to be looked up with the variant's own children in place.
  EXPECT_EQ(recorders[0]->target.get(), world.Find("Archer/Bow"));
  EXPECT_EQ(recorders[1]->target.get(), world.Find("Archer/Bow/String"));
  EXPECT_EQ(recorders[1]->peer.get(), recorders[0]);
}

// A field that holds a template accepts either a name or an object with a template and overrides.
// The object makes a variant of its own: Spawner's has count 7, while runner itself stays at 2 for
// Plain.
TEST_F(Templates, AFieldTakesATemplateTunedInPlace) {
  gb::World world(&*content);
  const auto errors = Load(world, R"([
    {"name": "Spawner", "components": [{"type": "Recorder", "fields": {"spawn":
      {"template": "runner", "overrides": {"Recorder.count": 7, "Eye/Probe.id": 5}}}}]},
    {"name": "Plain", "components": [{"type": "Recorder", "fields": {"spawn": "runner"}}]}])");
  ASSERT_TRUE(errors.empty()) << errors.front().ToString();
  const gb::Template* tuned = world.Find("Spawner")->GetComponent<Recorder>()->spawn;
  ASSERT_NE(tuned, nullptr);
  gb::GameObject* a = world.Instantiate(tuned, {});
  EXPECT_EQ(a->GetComponent<Recorder>()->count, 7);
  EXPECT_EQ(a->GetComponent<Recorder>()->label, "variant") << "the rest comes from its base";
  EXPECT_EQ(a->Find("Eye")->GetComponent<gbtest::Probe>()->id, 5);
  gb::GameObject* b = world.Instantiate(world.Find("Plain")->GetComponent<Recorder>()->spawn, {});
  EXPECT_EQ(b->GetComponent<Recorder>()->count, 2) << "the named template is untouched";

  std::string err;
  const gb::Json value = {{"template", "runner"}, {"overrides", {{"Recorder.count", 7}}}};
  // Same value, same pointer: asking twice must not build a second template.
  EXPECT_EQ(content->InlineTemplate(value, "a.json", err),
            content->InlineTemplate(value, "a.json", err))
      << "one template for one value";
  // One case for each fault: no template named, a template that does not exist, a misspelt key,
  // and overrides that are not an object.
  for (const char* bad : {R"({"overrides": {}})", R"({"template": "ghost"})",
                          R"({"template": "runner", "overides": {}})",
                          R"({"template": "runner", "overrides": [1]})"}) {
    // Cleared so that a message left by the case before cannot pass for this one.
    err.clear();
    EXPECT_EQ(content->InlineTemplate(gb::Json::parse(bad), "a.json", err), nullptr) << bad;
    EXPECT_FALSE(err.empty()) << bad;
  }
}

TEST_F(Templates, ABoxColliderWithoutASizeFitsItsSprite) {
  gb::World world(&*content);
  gb::RenderSystem render(world, std::make_unique<gb::NullRenderer>());
  // The block is 2 by 1.4 with its pivot in the middle of the bottom edge. It is added before the
  // scene loads because the fitted sizes are read right after loading, with no frame run in
  // between.
  render.art().Add({"level/block", {2, 1.4f}, {0.5f, 0}, {}});
  // Gives two component objects without the enclosing brackets; the caller supplies those.
  auto box = [](const char* sprite, const char* fields) {
    return std::string(R"({"type": "SpriteRenderer", "fields": {"sprite": ")") + sprite +
           R"("}}, {"type": "BoxCollider2D", "fields": )" + fields + "}";
  };
  const auto errors =
      Load(world, "[" + std::string(R"({"name": "Fit", "components": [)") +
                      box("level/block", "{}") + "]}," + R"({"name": "Sized", "components": [)" +
                      box("level/block", R"({"size": [3, 3]})") + "]}," +
                      R"({"name": "Offset", "components": [)" +
                      box("level/block", R"({"offset": [0, 1]})") + "]}," +
                      R"({"name": "NoArt", "components": [)" + box("level/ghost", "{}") + "]}]");
  ASSERT_TRUE(errors.empty()) << errors.front().ToString();
  auto* fit = world.Find("Fit")->GetComponent<gb::BoxCollider2D>();
  EXPECT_EQ(fit->size, (gb::Vec2{2, 1.4f}));
  EXPECT_EQ(fit->offset, (gb::Vec2{0, 0.7f})) << "the centre sits half the height above the pivot";
  EXPECT_EQ(world.Find("Sized")->GetComponent<gb::BoxCollider2D>()->size, (gb::Vec2{3, 3}));
  auto* offset = world.Find("Offset")->GetComponent<gb::BoxCollider2D>();
  // This box sets only an offset, yet that is enough to switch the fitting off, so its size stays
  // at the default 1 by 1.
  EXPECT_EQ(offset->size, (gb::Vec2{1, 1})) << "a box given any of its shape keeps the rest";
  // A sprite the art does not know leaves the default size and is no load error.
  EXPECT_EQ(world.Find("NoArt")->GetComponent<gb::BoxCollider2D>()->size, (gb::Vec2{1, 1}));
}

// A line reads kind, an optional name, x, y, an optional width and then Type.field=value settings.
// A kind without a folder is looked up under level/, and a piece without a name is called after
// its template's name with a two-digit number, so the two unnamed grounds become Ground01 and
// Ground02. Blank lines and lines starting with # make nothing.
TEST_F(Templates, LayoutLinesBuildNamedPiecesInPlace) {
  gb::World world(&*content);
  const auto errors = Load(world, R"([
    {"name": "Level", "layout": [
      "# kind  name   x   y   width",
      "",
      "ground         8   0   20",
      "pit           20  -1.6  4",
      "ground        30   0",
      "ground  Far   54   0   24.5  SpriteRenderer.order=3  SpriteRenderer.flipX=true",
      "mark    FloorLine  -1  0.4"]},
    {"layout": ["lamp 1.5 0", "lamp 3 0"]}])");
  ASSERT_TRUE(errors.empty()) << errors.front().ToString();
  gb::GameObject* g1 = world.Find("Level/Ground01");
  ASSERT_NE(g1, nullptr);
  // The layer comes from the template, and project.json gives Ground the number 10.
  EXPECT_EQ(g1->layer(), 10);
  EXPECT_EQ(g1->transform().position(), (gb::Vec3{8, 0, 0}));
  // The width replaces the one in the sprite's name: ground_4 with width 20 becomes ground_20.
  EXPECT_EQ(g1->GetComponent<gb::SpriteRenderer>()->sprite, "level/ground_20") << "sized";
  EXPECT_EQ(world.Find("Level/Ground02")->GetComponent<gb::SpriteRenderer>()->sprite,
            "level/ground_4")
      << "no width: the template's own sprite";
  auto* pit = world.Find("Level/PitFloor01")->GetComponent<gb::SpriteRenderer>();
  EXPECT_EQ(pit->sprite, "level/ground_4") << "a variant is sized from its base's sprite";
  EXPECT_NEAR(pit->color.r, 0x80 / 255.0f, 1e-6f);
  auto* far = world.Find("Level/Far")->GetComponent<gb::SpriteRenderer>();
  EXPECT_EQ(far->sprite, "level/ground_24.5");
  EXPECT_EQ(far->order, 3);
  EXPECT_TRUE(far->flipX);
  EXPECT_EQ(world.Find("Level/FloorLine")->transform().position(), (gb::Vec3{-1, 0.4f, 0}));
  // The five are Ground01, Ground02, PitFloor01, Far and FloorLine.
  EXPECT_EQ(world.Find("Level")->transform().children().size(), 5u);
  // A layout entry without a name puts its pieces where it stands: here, at the roots.
  EXPECT_NE(world.Find("Lamp01"), nullptr);
  EXPECT_EQ(world.Find("Lamp02")->transform().position().x, 3);
}

// An instance's value of a field is the one read: its template's may name what only another
// scene has. A template instance lays out pieces too, and a kind with a folder outside level/
// names its template whole; the instance's overrides reach the pieces.
TEST_F(Templates, AnInstanceValueSupersedesItsTemplatesAndItsLayoutComesBeforeItsOverrides) {
  Write("templates/tracker.json", R"({"version": 1, "object": {"name": "Tracker",
    "components": [{"type": "Recorder", "fields": {"target": "/Hero", "count": 4}}]}})");
  Write("templates/menus/button.json", R"({"version": 1, "object": {"name": "Button",
    "components": [{"type": "Probe", "fields": {"id": 1}}]}})");
  gb::World world(&*content);
  // Lone and Panel both replace /Hero, which this scene lacks, so neither may report it missing.
  // Panel's override of Button02 works only because its pieces are built before its overrides are
  // applied.
  const auto errors = Load(world, R"([
    {"name": "Mark"},
    {"template": "tracker", "name": "Lone", "overrides": {"Recorder.target": "/Mark"}},
    {"template": "tracker", "name": "Panel",
     "layout": ["menus/button 0 1", "menus/button 0 2", "lamp 3 0"],
     "overrides": {"Recorder.target": null, "Button02/Probe.id": 7}}])");
  ASSERT_TRUE(errors.empty()) << errors.front().ToString();
  auto* lone = world.Find("Lone")->GetComponent<Recorder>();
  EXPECT_EQ(lone->target.get(), world.Find("Mark"));
  EXPECT_EQ(lone->count, 4);
  // null counts as a value too: it clears the reference instead of falling back to the template's.
  EXPECT_EQ(world.Find("Panel")->GetComponent<Recorder>()->target.get(), nullptr);
  ASSERT_NE(world.Find("Panel/Button01"), nullptr);
  EXPECT_EQ(world.Find("Panel/Button01")->transform().localPosition().y, 1);
  EXPECT_EQ(world.Find("Panel/Button02")->GetComponent<gbtest::Probe>()->id, 7);
  EXPECT_NE(world.Find("Panel/Lamp01"), nullptr) << "a level piece is still level/<kind>";
  // Without an instance's value, the template's missing target is the error it always was.
  gb::World again(&*content);
  // Nothing here overrides the target and the scene has no Hero, so exactly one error is left.
  const auto missing = Load(again, R"([{"template": "tracker"}])");
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_NE(missing[0].message.find("/Hero"), std::string::npos) << missing[0].ToString();
}

struct BadLine {
  const char* line;
  const char* message;  // part of the error
};

TEST_F(Templates, ABadLayoutLineIsALoadErrorNamingFileLineAndFault) {
  // Covers faults in the position, width, settings, name and kind, then sizing a piece without a
  // sprite, a mark without its name, and last a value that the field refuses rather than the
  // layout.
  const BadLine cases[] = {
      {"ground 8", "needs a position"},
      {"ground 8 zero", "is not two numbers"},
      {"ground 8 0 -2", "width '-2' is not a positive number"},
      {"ground 8 0 wide", "width 'wide' is not a positive number"},
      {"ground 8 0 20 order=3", "must name Type.field"},
      {"ground 8 0 20 SpriteRenderer.order", "is not Type.field=value"},
      {"ground A/B 8 0", "must have no '/'"},
      {"tower 8 0", "no piece 'tower' (template 'level/tower')"},
      {"lamp 8 0 4", "has no sprite to size"},
      {"mark 8 0", "a mark is 'mark Name x y'"},
      {"ground 8 0 20 SpriteRenderer.order=high", "SpriteRenderer.order"},
  };
  for (const BadLine& c : cases) {
    // A new world for each case, so Lamp01 cannot be left over from the one before.
    gb::World world(&*content);
    // The bad line comes second, after a good lamp line: that fixes the line number in the message
    // and lets the test show that one fault does not stop the other pieces.
    const auto errors = Load(
        world, std::string(R"([{"name": "Level", "layout": ["lamp 0 0", ")") + c.line + R"("]}])");
    ASSERT_FALSE(errors.empty()) << c.line;
    const gb::LoadError& e = errors.front();
    EXPECT_NE(e.file.find("Area.json"), std::string::npos) << e.ToString();
    EXPECT_NE(e.path.find("Level"), std::string::npos) << e.ToString();
    EXPECT_NE(e.message.find(c.message), std::string::npos) << c.line << ": " << e.ToString();
    // A field's own error too: its value came from the line.
    EXPECT_NE(e.message.find("layout line 2: "), std::string::npos) << e.ToString();
    EXPECT_NE(world.Find("Level/Lamp01"), nullptr) << "the good lines still load";
  }
  gb::World world(&*content);
  // From here the fault is in the layout as a whole, not in one line: first a string where an
  // array belongs.
  auto errors = Load(world, R"([{"name": "Level", "layout": "ground 8 0"}])");
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().message.find("must be an array of lines"), std::string::npos);
  // An entry without a name only places its pieces and makes no object of its own, so there is
  // nothing a position could apply to.
  errors = Load(world, R"([{"layout": [], "position": [1, 0]}])");
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().message.find("takes only \"layout\""), std::string::npos);
}

}  // namespace
