#pragma once
// How the autoplay bot plays: the "autoplay" section of the settings, --autoplay-adverts and
// --autoplay-skill.
#include <string>
#include <vector>

#include "engine/content.h"

namespace gb {

struct BotSettings {
  /// Watch the rewarded adverts offered (power-up offers, double gold) or decline them.
  bool watchAdverts = false;
  /// Seconds a button must have been up before the bot presses it, as a player reads first.
  float reactionTime = 0.6f;
  /// Metres within which an enemy in front at the hero's height is shot at.
  float shootRange = 11;
  /// Metres the hero keeps from the enemy it fights.
  float keepDistance = 4;
  /// Seconds of game time after which the bot gives a match up through the pause menu, as a
  /// player stuck in it would.
  float giveUpAfter = 900;
  /// The gadget it switches the display to and deploys (0 key cracker, 1 turret, 2 shield).
  float gadget = 1;
  /// Works the boards and menus as a pad-only player does: the stick moves the focus and
  /// "Submit" presses, "Pause" and "Gadget" for the fight's own buttons; it never clicks.
  bool pad = false;
  /// Power-up cards by preference (the messages their buttons send).
  std::vector<std::string> powerUps = {"AttackUpButton", "HealUp", "DefenseUpButton",
                                       "GadgetDefenseUp"};
  /// Seconds an enemy must stand in line before the first shot at it: a player's reaction.
  float aimDelay = 0;
  /// Share of the shots that go wide (0 to 1): such a shot is spent and hits nothing.
  float missShare = 0;
  /// Seconds a grenade must have been coming before the bot steps out of its reach.
  float dodgeDelay = 0;
  /// Spends moonstones as a player would: the store's small medallion pack whenever it can pay
  /// for one, and the second power-up pick of a gate when the hero is hurt.
  bool spendMoonstones = false;
  /// Upgrade buttons of the menu by preference (the messages their buttons send).
  std::vector<std::string> upgrades = {"PlasmaUpgradeButton", "HealthUpgradeButton",
                                       "DefUpgradeButton", "ShieldUpgradeButton",
                                       "TurretUpgradeButton"};
};

/// Reads the "autoplay" section over the defaults; a bad value is an error naming `file` and is
/// ignored.
BotSettings ReadBotSettings(const Json& section, const std::string& file,
                            std::vector<LoadError>& errors);

/// "watch" or "decline"; false for anything else.
bool ParseAdvertChoice(const std::string& text, bool& watch);

/// The names of the skill profiles, for messages: "expert, casual".
inline constexpr const char* kSkillNames = "expert, casual";
/// Applies a skill profile over `settings`: "expert" (the settings as they are: no reaction
/// delay, no miss) or "casual" (a player's reactions, some shots wide, late dodges, moonstones
/// spent); false for any other name.
bool ApplySkill(const std::string& name, BotSettings& settings);

}  // namespace gb
