#pragma once
// Leaving the game (a phone's home button, alt-tab, a hidden page) presses the pause button, so
// the player comes back to the pause board rather than straight into the fight. The press lasts
// the one frame that runs after the focus goes; then the game stands until the focus returns.
//
// A pause asked for is kept until it takes: while the match is still closing the pause board of
// a Resume (its pause button works again only once the board has gone), the press is made again
// on every frame the game runs, until the board is up again.
namespace gb {

class VirtualInput;
class World;

class FocusPause {
 public:
  FocusPause(VirtualInput& input, World& world) : m_input(input), m_world(world) {}
  ~FocusPause();
  FocusPause(const FocusPause&) = delete;
  FocusPause& operator=(const FocusPause&) = delete;

  void Lost();
  void Gained();
  /// A pause while the frames go on (a page turned upright, the back key during a Resume).
  void Ask();
  /// After every frame: a press of the last frame ends, and one that has not taken yet is made
  /// again for the next.
  void FrameDone();
  /// False while the game is away; the frame that carries the press still runs.
  bool runFrames() const { return m_focused || m_carry; }
  /// A pause is asked for and has not taken yet.
  bool asked() const { return m_asked; }
  /// The match's pause board is closing after a Resume: its pause button does nothing yet.
  static bool Resuming(const World& world);

 private:
  void Press();
  /// Whether the pause asked for must be pressed again (false: it took, or nothing can take it).
  bool StillToTake() const;

  VirtualInput& m_input;
  World& m_world;
  bool m_focused = true;
  bool m_carry = false;  // the one frame after the focus went
  bool m_held = false;   // "Away" held for the coming frame
  bool m_asked = false;
  bool m_pausedAtPress = false;  // the match's pause was still on when the press was made
};

}  // namespace gb
