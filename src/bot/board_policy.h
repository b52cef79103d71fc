#pragma once
// How the autoplay bot answers the boards and menus: in a match it picks power-ups, watches or
// declines the advert offers and takes the rewards; in the main menu it raises every upgrade
// track it can pay for, then starts the next unlocked area. With `spendMoonstones` it buys the
// store's medallion pack first and, hurt, a gate's second pick for moonstones. A button
// is pressed only after it has been up for the reaction time, one press at a time.
#include <map>
#include <string>

#include "bot/bot_settings.h"
#include "bot/scene_view.h"

namespace gb {

class BoardPolicy {
 public:
  explicit BoardPolicy(const BotSettings& settings) : m_settings(settings) {}

  /// The button to press now, or nullptr. `now` is seconds of real time.
  const ButtonView* Choose(World& world, const SceneView& view, double now);
  /// From now on the match is left through the pause menu.
  void GiveUp(bool on) { m_giveUp = on; }

 private:
  const ButtonView* Wanted(World& world, const SceneView& view) const;
  const ButtonView* InMatch(const SceneView& view) const;
  const ButtonView* InMenu(World& world, const SceneView& view) const;
  const ButtonView* NextArea(World& world, const SceneView& view) const;

  BotSettings m_settings;
  std::map<std::string, double> m_seenSince;  // button path: when it came up
  double m_lastPress = -1e9;
  bool m_giveUp = false;
};

}  // namespace gb
