#pragma once
// The autoplay bot: an input source that plays the game as a player would, through the virtual
// controls ("Shot", "Deploy", "Jump", the stick) and clicks on the buttons that are up. Each
// frame it reads the scene (scene_view.h), lets the board policy pick a button and the fight
// policy move the hero. It never sets game state itself.
#include <string>
#include <string_view>
#include <vector>

#include "bot/board_policy.h"
#include "bot/bot_settings.h"
#include "bot/fight_policy.h"
#include "bot/lane_trace.h"
#include "engine/ui/button.h"

namespace gb {

class World;

/// What the bot has done, for tests and balancing runs.
struct AutoplayStats {
  int shots = 0;
  int jumps = 0;
  int deploys = 0;
  std::vector<std::string> clicks;  // object paths of the buttons pressed, in order
};

class Autoplay {
 public:
  explicit Autoplay(BotSettings settings = {});

  /// Reads the scene and feeds this frame's input; call before every frame.
  void Pump(World& world);
  const AutoplayStats& stats() const { return m_stats; }

 private:
  /// Once a second of game time, with --trace: where the hero and the enemies are.
  void TraceState(World& world, const SceneView& view, const FightMove& move);
  void Feed(World& world, const FightMove& move, float realDt);
  /// With the pad setting: the focus moved toward the chosen button, then "Submit"; the fight's
  /// own buttons by their shortcut ("Pause", "Gadget"). True while it steers the stick.
  bool Steer(World& world, double now);
  /// Taps a button: pressed on one frame, let go on the next.
  void Tap(World& world, std::string_view name, bool wanted, bool& down, int& count);

  BotSettings m_settings;
  FightPolicy m_fight;
  BoardPolicy m_boards;
  AutoplayStats m_stats;
  LaneTrace m_lane;
  double m_lastTime = -1;
  std::string m_scene;  // the scene last seen, and the game time it was first seen
  double m_sceneStart = 0;
  bool m_gaveUp = false;
  bool m_tracedSurfaces = false;
  double m_lastRealTime = -1;
  // The pad's way to a button: the one chosen, the virtual button held this frame, the stick
  // pushed this frame, when the next step may come, and where the focus was before the push.
  Handle<UiButton> m_padTarget;
  std::string m_padDown;
  Vec2 m_padPush;
  double m_padNext = 0;
  const UiButton* m_padFrom = nullptr;
  int m_padSteps = 0;
  bool m_shotDown = false;
  bool m_deployDown = false;
  bool m_jumpDown = false;
  float m_jumpLeft = 0;
};

}  // namespace gb
