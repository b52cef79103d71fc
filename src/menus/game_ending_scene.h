#pragma once
// The ending: four pictures of the hero's campaign on a timer, then a thank-you message that a
// tap, key, pad button or back turns into the main menu. A timed routine advances the step; every
// frame tick shows the picture of the current step.
//
// How the game gets here: the main menu calls StartWhenEveryAreaCleared when it opens. The first
// time every area of both zones is cleared it loads the ending, once for the player's lifetime
// (a marker file in the data folder remembers it was shown).
#include <filesystem>

#include "engine/object.h"
#include "engine/ui.h"

namespace gb {
class Content;
}

class GameEndingScene : public gb::Component {
 public:
  gb::Handle<gb::UiImage> take01;
  gb::Handle<gb::UiImage> take02;
  gb::Handle<gb::UiImage> take03;
  gb::Handle<gb::UiImage> take04;
  gb::Handle<gb::GameObject> tyMessage;

  void Start() override;
  void Update() override;
  gb::Routine PlayEndSequence();

  int step() const { return sequenceControl; }

  /// True when every area of the build list ("Z01A01"...) is marked cleared.
  static bool EveryAreaCleared(const gb::Content& content);
  /// Loads the scene "Ending" (at the end of the frame) when every area is cleared and the
  /// ending has never been shown (nor played in this run); true when it does.
  static bool StartWhenEveryAreaCleared(gb::World& world);
  /// "ending.seen" in the data directory.
  static std::filesystem::path SeenPath();
  /// Forgets that the ending played in this run (a new run; tests).
  static void ResetRun() { s_playedThisRun = false; }

 private:
  GB_REFLECT_FRIEND(GameEndingScene);
  /// Shows or hides a picture with everything drawn on it.
  static void Show(const gb::Handle<gb::UiImage>& take, bool shown);
  /// A tap, a click, a key, a pad button or back in this frame.
  bool AnyPress() const;
  static inline bool s_playedThisRun = false;
  static inline std::filesystem::path s_playedIn;

  int sequenceControl = 0;
};
