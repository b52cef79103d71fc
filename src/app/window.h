#pragma once
// The game in a window: the desktop's, a phone's, and a browser page's canvas.
#include <memory>

#include "app/options.h"

struct SDL_Window;

namespace gb {

class StartUp;

/// Exit code of RunWindow when no window can open (no display): the caller runs headless.
inline constexpr int kNoDisplay = 3;

/// The game in a resizable window of any shape, until the window closes.
int RunWindow(const Options& options);

/// One run in a window, a shown frame at a time: the desktop loops Frame until it says stop; a
/// browser's animation frame calls it.
class WindowRun {
 public:
  explicit WindowRun(const Options& options);
  ~WindowRun();
  WindowRun(const WindowRun&) = delete;
  WindowRun& operator=(const WindowRun&) = delete;

  /// Opens the window and starts the game in it: 0, kNoDisplay, or the exit code with the
  /// message printed.
  int Open();
  /// The events since the last call, then the game's frame (with --turbo, that many frames of
  /// 1/60 s). False once the run is over.
  bool Frame();
  /// The game left the screen or came back (a hidden page, another window in front). With
  /// `atOnce` the pause lands now, in a frame of no time, for a page that gets no more frames
  /// while hidden.
  void FocusLost(bool atOnce = false);
  void FocusGained();
  /// The phone's back button, pressed for one frame.
  void Back();
  /// A pause asked for while frames go on (a page turned to portrait), kept until it takes.
  void Pause();
  /// True while the game is in the background and runs no frames.
  bool away() const;
  /// True while no game time runs: away, or the match's pause (time scale 0).
  bool paused() const;
  /// Frames run and the real time the last shown one took on this thread, in milliseconds.
  long frames() const;
  double lastFrameMs() const;

  StartUp& start();
  SDL_Window* window() const;

 private:
  struct State;
  std::unique_ptr<State> m;
};

}  // namespace gb
