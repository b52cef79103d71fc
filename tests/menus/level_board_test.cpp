// The level display's level-up sequence and the medallion board's presentations.
#include "engine/log.h"
#include "menus/lvl_displayer.h"
#include "menus/menu_board.h"
#include "menus/menu_fixture.h"

namespace {

using gbtest::MenuTest;

TEST_F(MenuTest, ALevelUpFlashesTheBoardThenTheBadgeSwitchesTheNumberAtItsOwnMoment) {
  OpenMenu();
  gb::LogCapture log;
  auto& board = Get<gb::Animator>("Menu/TopBar/ExpBoard");
  auto& badge = Get<gb::Animator>("Menu/TopBar/Badge");
  EXPECT_EQ(Text("Menu/TopBar/Badge/Number"), "1");
  Player::experience = 10;
  Run(0.05f);  // the level-up rule, then the display notices
  EXPECT_EQ(Player::playerLevel, 2);
  EXPECT_EQ(log.Count("oldLevel was different from playerLevel"), 1);
  Run(0.5f);
  EXPECT_EQ(board.state, "Idle") << "nothing for 0.6 s";
  Run(0.15f);
  EXPECT_EQ(board.state, "Flash");
  EXPECT_EQ(badge.state, "Idle");
  EXPECT_EQ(Text("Menu/TopBar/Badge/Number"), "1");
  Run(0.3f);
  EXPECT_EQ(badge.state, "LevelUp");
  EXPECT_EQ(Text("Menu/TopBar/Badge/Number"), "1") << "the badge switches it itself";
  Run(0.5f);
  EXPECT_EQ(Text("Menu/TopBar/Badge/Number"), "2");
}

TEST_F(MenuTest, TwoLevelChangesWithinTheSequencePlayItOnceForTheLast) {
  OpenMenu();
  gb::LogCapture log;
  Player::experience = 10;
  // Short enough that the second level-up lands inside the 0.6 s wait of the first.
  Run(0.4f);
  Player::experience = 10;
  Run(0.4f);
  EXPECT_EQ(Player::playerLevel, 3);
  EXPECT_EQ(log.Count("oldLevel was different from playerLevel"), 2);
  // 0.8 s after the first change its flash would already be showing, so Idle proves that the
  // second change started the wait again.
  EXPECT_EQ(Get<gb::Animator>("Menu/TopBar/ExpBoard").state, "Idle") << "restarted at the second";
  Run(1.5f);
  EXPECT_EQ(Text("Menu/TopBar/Badge/Number"), "3");
}

class Board : public MenuTest {
 protected:
  MenuBoard& TheBoard() { return Get<MenuBoard>("MedallionBoard"); }
  // The icon is chosen by an integer parameter of its Animator, so the test reads that and not a
  // sprite.
  int Icon(const std::string& path) {
    return Get<gb::Animator>("MedallionBoard/" + path).GetInteger("MedallionID");
  }
  bool Shown(const std::string& path) { return Object("MedallionBoard/" + path).activeSelf(); }
};

TEST_F(Board, EachPresentationShowsItsDisplayAndIconsThenHidesItAgain) {
  OpenMenu();
  gb::LogCapture log;
  TheBoard().Call2Meds(4, 5);
  Run(1.0f);
  EXPECT_TRUE(Shown("TwoMeds"));
  EXPECT_EQ(Icon("TwoMeds/Med1"), 4);
  EXPECT_EQ(Icon("TwoMeds/Med2"), 5);
  EXPECT_EQ(log.Count("medID01 = 4 and medID02 = 5"), 1);
  EXPECT_EQ(log.Count("Med1 Medallion iD is = 4"), 1);
  // 3.5 s after the call the display has put itself away; no call from the test hides it.
  Run(2.5f);
  EXPECT_FALSE(Shown("TwoMeds"));
  EXPECT_EQ(log.Count("allOff is been called"), 1);

  TheBoard().Call3Meds(4, 5, 1);
  Run(1.0f);
  EXPECT_TRUE(Shown("ThreeMeds"));
  EXPECT_EQ(Icon("ThreeMeds/Med1"), 4);
  EXPECT_EQ(Icon("ThreeMeds/Med2"), 5);
  EXPECT_EQ(Icon("ThreeMeds/Med3"), 1);
  EXPECT_EQ(log.Count("medID01 = 4 medID02 = 5 and medID03 = 1"), 1);
  Run(2.7f);
  EXPECT_FALSE(Shown("ThreeMeds"));

  TheBoard().CallThankYou();
  EXPECT_EQ(log.Count("Mesage Board should play ThankYou"), 1);
  Run(1.0f);
  EXPECT_TRUE(Shown("ThankYou"));
  Run(2.0f);
  EXPECT_FALSE(Shown("ThankYou"));
  EXPECT_FALSE(TheBoard().playing());
  // Covers all three presentations, since the capture was opened before the first of them.
  for (const gb::LogLine& line : log.lines())
    EXPECT_NE(line.level, gb::LogLevel::Warning) << line.text;
}

TEST_F(Board, APresentationThatComesWhileAnotherPlaysWaitsForItsEnd) {
  OpenMenu();
  TheBoard().Call2Meds(1, 2);
  Run(0.5f);
  TheBoard().Call2Meds(3, 4);
  TheBoard().CallThankYou();
  // The one playing is not counted: three calls leave two waiting.
  EXPECT_EQ(TheBoard().waiting(), 2u);
  // One second into the first presentation, with the second already queued, the icons must still
  // be the first pair.
  Run(0.5f);
  EXPECT_EQ(Icon("TwoMeds/Med1"), 1) << "the first is not overwritten";
  EXPECT_EQ(Icon("TwoMeds/Med2"), 2);
  // Four seconds after the first call the second presentation has taken over the same display with
  // its own icons. Three more seconds bring the thank-you, and another three empty the queue, so
  // they play in the order they were called.
  Run(3.0f);
  EXPECT_TRUE(Shown("TwoMeds"));
  EXPECT_EQ(Icon("TwoMeds/Med1"), 3);
  EXPECT_EQ(Icon("TwoMeds/Med2"), 4);
  Run(3.0f);
  EXPECT_FALSE(Shown("TwoMeds"));
  EXPECT_TRUE(Shown("ThankYou"));
  Run(3.0f);
  EXPECT_FALSE(Shown("ThankYou"));
  EXPECT_EQ(TheBoard().waiting(), 0u);
  EXPECT_FALSE(TheBoard().playing());
}

}  // namespace
