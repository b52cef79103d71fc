// The focus of boards and menus: it starts on a board's default, moves to the nearest button in
// the direction pushed (in line first), keeps to the board on top and to what a tap could reach,
// repeats while the stick is held, and Submit and Back press as a tap would.
#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/input/focus_navigator.h"
#include "engine/ui/ui_fixture.h"

namespace {

// A menu on one canvas, in reference pixels from the screen's centre (y up):
//
//          Left(-300,0)   Go(0,0)   Right(300,0)
//                         Tab1(-100,-200)  Tab2(200,-200)
//
// and a board on a higher canvas that comes and goes: Cancel(-100,0), OK(150,0).
class Focus : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto [name, at] : {std::pair{"Left", gb::Vec2{-300, 0}},
                            {"Go", {0, 0}},
                            {"Right", {300, 0}},
                            {"Tab1", {-100, -200}},
                            {"Tab2", {200, -200}}})
      Button(menu, name, at);
    board.GetComponent<gb::Canvas>()->sortOrder = 10;
    Button(board, "Cancel", {-100, 0});
    Button(board, "OK", {150, 0})->defaultFocus = true;
    board.SetActive(false);
  }
  gb::UiButton* Button(gb::GameObject& canvas, const std::string& name, gb::Vec2 at) {
    gb::GameObject& obj = gbtest::MakeElement(canvas, name, {0.5f, 0.5f}, at, {120, 80});
    auto* b = obj.AddComponent<gb::UiButton>();
    b->AddClickHandler([this, name] { clicks.push_back(name); });
    return b;
  }
  std::vector<std::string> Reachable() {
    std::vector<std::string> out;
    for (const gb::FocusTarget& t : focus.Targets())
      out.push_back(t.button->gameObject().name());
    return out;
  }
  std::string Focused() {
    focus.Refresh();
    return focus.focused() ? focus.focused()->gameObject().name() : "";
  }
  // A push of the stick for one frame, then back to rest for one.
  void Push(gb::Vec2 stick) {
    input.SetStick(this, stick);
    world.Frame(1.0f / 60);
    input.SetStick(this, {});
    world.Frame(1.0f / 60);
  }
  void Press(std::string_view button) {
    input.SetButton(this, button, true);
    world.Frame(1.0f / 60);
    input.SetButton(this, button, false);
    world.Frame(1.0f / 60);
  }

  gb::World world;
  gb::UiSystem ui{world};
  gb::VirtualInput input{world};
  gb::FocusNavigator focus{world};
  gb::GameObject& menu = gbtest::MakeCanvas(world, "Menu");
  gb::GameObject& board = gbtest::MakeCanvas(world, "Board");
  std::vector<std::string> clicks;
};

TEST_F(Focus, MovesToTheNearestButtonInTheDirectionPushedAndStopsAtTheEdge) {
  world.Find("Menu/Go")->GetComponent<gb::UiButton>()->defaultFocus = true;
  EXPECT_EQ(Focused(), "Go");
  const gb::Vec2 right{1, 0}, left{-1, 0}, down{0, -1}, up{0, 1};
  struct Step {
    gb::Vec2 push;
    const char* lands;
  };
  for (const Step& s : {Step{right, "Right"},
                        {right, "Right"},
                        {down, "Tab2"},
                        {left, "Tab1"},
                        {up, "Go"},
                        {left, "Left"},
                        {down, "Tab1"},
                        {up, "Go"}}) {
    Push(s.push);
    EXPECT_EQ(Focused(), s.lands);
  }
}

TEST_F(Focus, KeepsToTheBoardOnTopStartsOnItsDefaultAndComesBackNearWhereItWas) {
  EXPECT_EQ(Focused(), "Left") << "no default: the first button";
  Push({1, 0});
  board.SetActive(true);
  EXPECT_EQ(Focused(), "OK");
  Push({1, 0});
  EXPECT_EQ(Focused(), "OK") << "the menu under the board is out of reach";
  Push({-1, 0});
  EXPECT_EQ(Focused(), "Cancel");
  board.SetActive(false);
  EXPECT_EQ(Focused(), "Go") << "back on the menu where the focus was";

  world.Find("Menu/Go")->GetComponent<gb::UiButton>()->interactable = false;
  world.Find("Menu/Tab1")->GetComponent<gb::UiButton>()->focusable = false;
  EXPECT_EQ(Reachable(), (std::vector<std::string>{"Left", "Right", "Tab2"}))
      << "neither a button that cannot be pressed nor one of the fight's own";
}

TEST_F(Focus, AButtonUnderAnotherIsOutOfReachAndAHeldPushRepeats) {
  // A wide button over Left and Go: a tap there hits it, so must the focus.
  gb::GameObject& cover = gbtest::MakeElement(menu, "Cover", {0.5f, 0.5f}, {-150, 0}, {500, 90});
  cover.AddComponent<gb::UiButton>();
  EXPECT_EQ(Reachable(), (std::vector<std::string>{"Right", "Tab1", "Tab2", "Cover"}));
  cover.SetActive(false);

  world.Find("Menu/Right")->GetComponent<gb::UiButton>()->defaultFocus = true;
  input.SetStick(this, {-1, 0});
  world.Frame(1.0f / 60);
  EXPECT_EQ(Focused(), "Go") << "a push moves at once";
  for (int i = 0; i < 20; ++i)
    world.Frame(1.0f / 60);
  EXPECT_EQ(Focused(), "Go");
  for (int i = 0; i < 10; ++i)
    world.Frame(1.0f / 60);
  EXPECT_EQ(Focused(), "Left") << "held, it repeats after 0.45 s";
}

TEST_F(Focus, SubmitPressesTheFocusedButtonAndSpendsThePressAndBackTheBoardsWayBack) {
  board.SetActive(true);
  world.Find("Board/Cancel")->AddComponent<gb::ButtonShortcut>()->button = "Pause";
  input.SetButton(this, "Jump", true);  // the pad's A is Jump too
  input.SetButton(this, "Submit", true);
  focus.BeginFrame(world);
  EXPECT_FALSE(input.ButtonDown("Jump")) << "the press went to the button";
  EXPECT_FALSE(input.ButtonDownInTick("Jump"));
  EXPECT_TRUE(input.ButtonHeld("Jump"));
  input.SetButton(this, "Jump", false);
  input.SetButton(this, "Submit", false);
  world.Frame(1.0f / 60);
  Press("Back");
  EXPECT_EQ(clicks, (std::vector<std::string>{"OK", "Cancel"}));
  board.SetActive(false);
  Press("Back");
  EXPECT_EQ(clicks.size(), 2u) << "the menu has no way back";
}

}  // namespace
