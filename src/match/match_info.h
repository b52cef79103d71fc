#pragma once
// The state of one match: chips, gold, medallions and gates, the shared match flags, the match
// display, and the paying rules per kill, per gate and at the end of the match.
#include "engine/audio.h"
#include "engine/object.h"

class MatchInfo : public gb::Component {
 public:
  /// Shared by the whole match and kept across scene loads; reset before every match starts.
  static inline bool eventIsOn = true;
  static inline int currentGate = 1;
  static inline int currentGadgetId = 0;

  int zone = 0;
  int area = 1;
  int medallionsPerGate = 0;
  int goldPerGate = 0;
  int medalionID01 = 0;
  int medalionID02 = 0;
  int medalionGot01 = 0;
  int medalionGot02 = 0;
  int gatesToOpen = 4;
  int difficultyLvl = 0;
  int chips = 0;
  int gold = 0;
  int gadgetIdMaxValue = 2;
  int keyCrackerPrice = 0;
  int turretPrice = 0;
  int shieldPrice = 0;
  int currentGadgetCost = 0;
  bool gameIsPaused = false;

  void GadgetDispButton();
  void ChipGet(int chipsReceived);
  void OpeningaGate();
  void CallGameOver();
  void ClosingMatch();
  /// Plays a clip once at the match object's position: every one-shot of a match comes here.
  void AudioClipPlayer(const gb::AudioClip* clip);
  void PauseMenuButton();
  void toMainMenu();
};
