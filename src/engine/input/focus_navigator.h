#pragma once
// Boards and menus without a pointer: the stick (the arrows, the d-pad, the left stick) moves
// a visible focus between the buttons of what is on top, "Submit" presses the focused one and
// "Back" presses the board's way back (the button Escape reaches through "Pause").
//
// What is on top: the buttons a tap could reach (no other button lies over their centre) on
// the highest canvas that has any, leaving out those that are not focusable (the fight's
// pause button and gadget display). A move goes to the nearest button in the direction
// pushed, first among those in line with the focus, else within a cone about the direction.
// When the focused button goes (its board closed), the focus starts again on the board's
// default button, else on the one nearest to where it was.
#include <vector>

#include "engine/painter.h"
#include "engine/system.h"
#include "engine/ui/button.h"

namespace gb {

/// A button the focus can go to, and where it is on the screen.
struct FocusTarget {
  UiButton* button = nullptr;
  Rect rect;
};

class FocusNavigator : public System {
 public:
  /// Installed in the world's systems and services while it lives.
  explicit FocusNavigator(World& world);
  ~FocusNavigator() override;
  FocusNavigator(const FocusNavigator&) = delete;
  FocusNavigator& operator=(const FocusNavigator&) = delete;

  /// The focused button, or nullptr (nothing on top to focus: the fight), as of the last
  /// Refresh, move or drawn frame.
  UiButton* focused() const { return m_focus.get(); }
  /// Brings the focus up to what is on top now: the default of a board that came up.
  void Refresh();
  /// The buttons the focus moves among now.
  std::vector<FocusTarget> Targets() const;
  /// Moves the focus one step: `direction` in screen terms, x right and y up (a stick's).
  void Move(Vec2 direction);
  /// Where such a step would go, without going: nullptr at the edge (the bot plans with it).
  UiButton* Neighbour(Vec2 direction);
  /// The focus frame shows while keys or a pad were used last, never after a touch.
  bool shown() const;

  /// Refreshes the focus and draws the frame around it (the interface's overlay calls it).
  void Draw(Painter& painter);
  using System::Draw;  // the frame's own draw step stays the system's

  /// Reads the stick, "Submit" and "Back" of this frame; the clicks land before any frame tick,
  /// as a pointer's do.
  void BeginFrame(World& world) override;
  void SceneLoaded(World& world) override;

 private:
  void Refocus(const std::vector<FocusTarget>& targets);
  const FocusTarget* Neighbour(const std::vector<FocusTarget>& targets, Vec2 direction) const;

  World* m_world = nullptr;
  Handle<UiButton> m_focus;
  Vec2 m_lastCentre{-1, -1};  // where the focus was, in screen pixels
  // The stick's direction held now (0 none, else 1 right, 2 left, 3 up, 4 down) and when it
  // next repeats, in seconds of real time.
  int m_held = 0;
  double m_repeatAt = 0;
};

}  // namespace gb
