/*
 * Checks that UiButton and UiSystem agree on which button a pointer hits, when a press and release
 * count as a click, and what a click then runs. The fixture tests send pointer events through
 * UiSystem and read the names that the click handlers push into a shared vector. The binding tests
 * fill onClick from JSON or directly, and compare the messages that reach Recorder components
 * through the log behind Calls(). That log outlives a test, so it has to be emptied before a click
 * whose calls are compared.
 */
#include <gtest/gtest.h>

#include "engine/content/scene_builder.h"
#include "engine/fixtures.h"
#include "engine/log.h"
#include "engine/ui/ui_fixture.h"

namespace {

using gbtest::Calls;

// Two overlapping 200x100 buttons in the middle of a 1280x720 screen; "Top" is the later
// sibling, so it draws over "Under". Each counts its clicks.
class Buttons : public ::testing::Test {
 protected:
  void SetUp() override {
    under = MakeButton("Under", {0, 0});
    top = MakeButton("Top", {50, 0});
  }
  gb::UiButton* MakeButton(const std::string& name, gb::Vec2 offset) {
    gb::GameObject& obj = gbtest::MakeElement(canvas, name, {0.5f, 0.5f}, offset, {200, 100});
    auto* b = obj.AddComponent<gb::UiButton>();
    // The name is captured by copy because the handler runs long after this call has returned.
    b->AddClickHandler([this, name] { clicks.push_back(name); });
    return b;
  }
  void TapAt(gb::Vec2 p) { ui.Tap(p); }

  // Declaration order matters: ui and canvas are both initialised from world, so world has to come
  // first.
  gb::World world;
  gb::UiSystem ui{world};
  gb::GameObject& canvas = gbtest::MakeCanvas(world);
  gb::UiButton* under = nullptr;
  gb::UiButton* top = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(Buttons, HitTestingPicksTheTopmostInteractableElement) {
  // Under spans x 540 to 740 and Top 590 to 790, both y 310 to 410. So x = 660 lies in both, 560
  // in Under alone, and (100, 100) in neither.
  const gb::Vec2 overlap{660, 360}, underOnly{560, 360}, outside{100, 100};
  EXPECT_EQ(ui.HitTest(overlap), top);
  EXPECT_EQ(ui.HitTest(underOnly), under);
  EXPECT_EQ(ui.HitTest(outside), nullptr);
  top->interactable = false;
  EXPECT_EQ(ui.HitTest(overlap), under) << "a disabled button lets presses through";
  top->interactable = true;
  top->gameObject().SetActive(false);
  EXPECT_EQ(ui.HitTest(overlap), under) << "a hidden button takes no presses";
}

TEST_F(Buttons, AClickIsAPressAndAReleaseInsideTheButton) {
  TapAt({660, 360});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Top"}));

  // The tap above has already left one entry in clicks, so the count of 1 below means this second
  // press added nothing.
  ui.PointerDown(1, {700, 360});
  EXPECT_TRUE(top->pressed());
  EXPECT_EQ(top->tint(), top->pressedColor);
  ui.PointerMove(1, {100, 100});
  ui.PointerUp(1, {100, 100});
  EXPECT_FALSE(top->pressed());
  EXPECT_EQ(clicks.size(), 1u) << "released outside: no click";
}

TEST_F(Buttons, ANonInteractableButtonIgnoresClicks) {
  top->interactable = false;
  // With Top alone disabled the tap would fall through to Under and be recorded, so both are
  // switched off.
  under->interactable = false;
  TapAt({660, 360});
  // A direct call and a message skip hit testing, so these two show that Click itself respects
  // interactable.
  top->Click();
  gb::CallMessage(*top, "Click", {});
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(top->tint(), top->disabledColor);
}

TEST(ButtonBindings, AClickCallsTheBoundMessageWithItsArgument) {
  Calls().clear();
  gb::World world;
  std::vector<gb::LoadError> errors;
  const auto scene = gb::Json::parse(R"([
    {"name": "Match", "components": [{"type": "Recorder", "fields": {"label": "m"}}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Pause", "components": [
        {"type": "UiButton", "fields": {"onClick": [
          {"target": "Match", "message": "PingInt", "arg": 7},
          {"target": "Match", "message": "Ping"}]}}]}]}
  ])");
  {
    gb::SceneBuilder builder(world, errors);
    const gb::LoadContext ctx{&world, nullptr, "menu.json", ""};
    for (const auto& obj : scene)
      builder.Build(obj, nullptr, ctx);
    // Fields are applied after the whole array is built, so a binding can look up its target among
    // finished objects.
    builder.ApplyFields();
    builder.Wake();
  }
  ASSERT_TRUE(errors.empty()) << errors.front().ToString();
  // Building and waking may have logged calls too; from here the log holds what the click causes,
  // in binding order.
  Calls().clear();
  world.Find("Canvas/Pause")->GetComponent<gb::UiButton>()->Click();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"m:PingInt 7", "m:Ping"}));
}

TEST(ButtonBindings, BadBindingsAreLoadErrorsNamingTheProblem) {
  struct Case {
    const char* binding;
    const char* error;
  };
  const Case cases[] = {
      {R"({"target": "Match", "message": "Pong"})",
       "no component of 'Match' has the message 'Pong'"},
      {R"({"target": "Nobody", "message": "Ping"})", "Nobody"},
      {R"({"message": "Ping"})", "needs a \"target\""},
      {R"({"target": "Match", "message": "Ping", "arg": [1]})", "\"arg\""},
  };
  for (const Case& c : cases) {
    gb::World world;
    world.CreateObject("Match").AddComponent<gbtest::Recorder>();
    gb::GameObject& button = world.CreateObject("Button");
    auto* b = button.AddComponent<gb::UiButton>();
    gb::LoadContext ctx{&world, nullptr, "menu.json", "Button"};
    std::string err;
    const gb::FieldInfo* field = b->type().FindField("onClick");
    ASSERT_NE(field, nullptr);
    // onClick is a list, so the single binding is wrapped in an array.
    const auto value = gb::Json::array({gb::Json::parse(c.binding)});
    EXPECT_FALSE(field->read(*b, value, ctx, err)) << c.binding;
    EXPECT_NE(err.find(c.error), std::string::npos) << err;
  }
}

TEST(ButtonBindings, AGoneTargetWarnsAndTheOtherBindingsStillRun) {
  Calls().clear();
  gb::World world;
  gb::GameObject& match = world.CreateObject("Match");
  auto* r = match.AddComponent<gbtest::Recorder>();
  r->label = "m";
  r->noteHooks = false;
  gb::GameObject& doomed = world.CreateObject("Doomed");
  doomed.AddComponent<gbtest::Recorder>();
  auto* b = world.CreateObject("Button").AddComponent<gb::UiButton>();
  b->onClick = {{&doomed, "Ping", {}}, {&match, "PingText", std::string("hi")}};
  world.Destroy(doomed);
  // Destroy is completed here, so the binding is left with a target that no longer exists when the
  // click comes.
  world.FlushDestroys();
  Calls().clear();
  // The capture has to be in place before the click, which is when the warning is logged.
  gb::LogCapture log;
  b->Click();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"m:PingText hi"}));
  EXPECT_TRUE(log.Contains("the target of Ping is gone"));
}

}  // namespace
