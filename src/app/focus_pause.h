#pragma once
// Leaving the game (a phone's home button, alt-tab) presses the pause button, so the player
// comes back to the pause board rather than straight into the fight. The press lasts the one
// frame that runs after the focus goes; then the game stands until the focus returns.
namespace gb {

class VirtualInput;

class FocusPause {
 public:
  explicit FocusPause(VirtualInput& input) : m_input(input) {}
  ~FocusPause();

  void Lost();
  void Gained() { m_focused = true; }
  /// After every frame: a press of the last frame ends.
  void FrameDone();
  /// False while the game is away; the frame that carries the press still runs.
  bool runFrames() const { return m_focused || m_pressed; }

 private:
  VirtualInput& m_input;
  bool m_focused = true;
  bool m_pressed = false;
};

}  // namespace gb
