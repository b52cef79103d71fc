// The board policy's presses on match boards built by hand: which button, and when.
#include "bot/board_policy.h"

#include <gtest/gtest.h>

#include "engine/world.h"

namespace {

using gb::BoardPolicy;
using gb::ButtonView;
using gb::SceneView;

// A match view (chips known) showing buttons that send these messages.
SceneView Board(std::initializer_list<std::string> messages) {
  SceneView v;
  v.chips = 40;
  for (const std::string& m : messages)
    v.buttons.push_back(ButtonView{nullptr, "Board/" + m, {m}});
  return v;
}

// The same with the gadget display showing gadget `id` (the bot deploys the turret, 1).
SceneView OnGadget(SceneView v, int id) {
  v.gadgetId = id;
  return v;
}

// The same with the hero at `hP` of 100 hit points.
SceneView Hurt(SceneView v, int hP) {
  v.hero.hP = hP;
  v.hero.maxHP = 100;
  return v;
}

// What the policy presses once the buttons have been up long enough.
std::string Pressed(const SceneView& v, gb::BotSettings settings = {}) {
  gb::World world;
  BoardPolicy policy{settings};
  policy.Choose(world, v, 0);
  const ButtonView* b = policy.Choose(world, v, settings.reactionTime + 0.01);
  return b ? b->messages.front() : "";
}

TEST(BoardPolicy, WaitsTheReactionTimeBeforeAPress) {
  gb::World world;
  BoardPolicy policy{gb::BotSettings{}};
  const SceneView v = Board({"RewardOKButton"});
  EXPECT_EQ(policy.Choose(world, v, 10), nullptr);
  EXPECT_EQ(policy.Choose(world, v, 10.3), nullptr);
  ASSERT_NE(policy.Choose(world, v, 10.7), nullptr);
  EXPECT_EQ(policy.Choose(world, v, 10.8), nullptr) << "one press at a time";
}

TEST(BoardPolicy, AnswersEachMatchBoardAsTheSettingsSay) {
  gb::BotSettings watch;
  watch.watchAdverts = true;
  gb::BotSettings healer;
  healer.powerUps = {"HealUp", "AttackUpButton"};
  struct Case {
    SceneView view;
    gb::BotSettings settings;
    std::string pressed;
  };
  const Case cases[] = {
      {Board({"DefenseUpButton", "AttackUpButton", "HealUp"}), {}, "AttackUpButton"},
      {Board({"DefenseUpButton", "AttackUpButton", "HealUp"}), healer, "HealUp"},
      {Board({"PowerUpForAdButton", "GateOfferRejectionButton"}), {}, "GateOfferRejectionButton"},
      {Board({"PowerUpForAdButton", "GateOfferRejectionButton"}), watch, "PowerUpForAdButton"},
      {Board({"PowerUpForMoonstoneButton", "GateOfferRejectionButton"}), watch,
       "GateOfferRejectionButton"},
      {Board({"DoubleGoldAdButton", "RejectGoldButton"}), {}, "RejectGoldButton"},
      {Board({"DoubleGoldAdButton", "RejectGoldButton"}), watch, "DoubleGoldAdButton"},
      {Board({"GameOverGoldOKButton"}), {}, "GameOverGoldOKButton"},
      {Board({"ResumeButton", "toMainMenu"}), {}, "ResumeButton"},
      {Board({"PauseMenuButton", "GadgetDispButton"}), {}, ""},
      {OnGadget(Board({"PauseMenuButton", "GadgetDispButton"}), 0), {}, "GadgetDispButton"},
      {Hurt(Board({"DefenseUpButton", "AttackUpButton", "HealUp"}), 80), {}, "AttackUpButton"},
      {Hurt(Board({"DefenseUpButton", "AttackUpButton", "HealUp"}), 50), {}, "HealUp"},
      {OnGadget(Board({"PauseMenuButton", "GadgetDispButton"}), 1), {}, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Pressed(c.view, c.settings), c.pressed) << c.view.buttons.front().path;
}

}  // namespace
