// The first area tells a new player the goal on the one-message board, once, before the
// "Start" banner: kills fill the hacking bar, a full bar opens a gate, chips buy gadgets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/services.h"
#include "engine/ui.h"
#include "match/inter_match_events.h"
#include "match/match_info.h"

namespace {

TEST(Scenario, InZ01A01TheGoalBoardShowsOnceBeforeTheFight) {
  gb::Content content(std::string(GB_TEST_DATA) + "/../../content");
  std::vector<gb::LoadError> errors;
  ASSERT_TRUE(content.LoadProject(errors));
  gb::GameServices game(content, /*silent=*/true);
  ASSERT_TRUE(game.world.LoadSceneNow("Z01A01", errors));
  auto until = [&](double t) {
    while (game.world.time().time < t)
      game.world.Frame(1.0f / 60);
  };
  const gb::GameObject* card = game.world.Find("Match/Boards/OneMessage/Card");
  const gb::GameObject* title = game.world.Find("Match/Boards/OneMessage/Card/Title");
  ASSERT_TRUE(card && title);
  until(3.5);
  EXPECT_TRUE(card->activeInHierarchy());
  ASSERT_NE(title->GetComponent<gb::UiText>(), nullptr);
  EXPECT_EQ(title->GetComponent<gb::UiText>()->text, "Fill the hacking bar, open the four gates");
  EXPECT_FALSE(game.world.FindObjectOfType<InterMatchEvents>()->specialEvent) << "once";
  until(8.5);
  EXPECT_TRUE(MatchInfo::eventIsOn) << "the player reads it before the fight";
  until(11);
  EXPECT_FALSE(MatchInfo::eventIsOn) << "then the banner and the fight";
  EXPECT_FALSE(card->activeInHierarchy());
}

}  // namespace
