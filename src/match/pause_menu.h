#pragma once
// A simple pause panel that freezes time on its own, apart from the match's pause sequence.
#include "engine/object.h"

class PauseMenu : public gb::Component {
 public:
  /// The panel is up and time is frozen.
  bool gameIsPaused = false;
  gb::Handle<gb::GameObject> pauseSquare;
  gb::Handle<gb::GameObject> load;
  gb::Handle<gb::GameObject> back;
  /// The panel refuses to toggle.
  bool gameIsOver = false;

  void Start() override;

  void PauseButton();
  void Pause();
  void Resume();

 private:
  void ShowPanel(bool shown);
};
