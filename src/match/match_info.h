#pragma once
// The state of one match: chips, gold, medallions and gates, the shared match flags, the match
// display, and the paying rules per kill, per gate and at the end of the match.
#include <optional>

// Fighters include this for the flags and the one-shot player alone: the display's parts are
// only named here, so the interface, animation and sound headers stay out of them.
#include "engine/object.h"
#include "engine/world.h"

namespace gb {
class Animator;
struct AudioClip;
class UiImage;
class UiText;
}  // namespace gb

class GateCrystAnim;
class Life_Attributes;

class MatchInfo : public gb::Component {
 public:
  /// Zone of this area scene, 1 to 5; 0 for a scene that unlocks nothing.
  int zone = 0;
  /// Area within the zone, 1 to 9: the index (plus one) of its cleared flag.
  int area = 1;

 private:
  GB_REFLECT_FRIEND(MatchInfo);
  int thisArea = 0;

 public:
  int medallionsPerGate = 0;
  int goldPerGate = 0;
  /// Medallion kinds (track numbers 1 to 5) of the two counters, drawn at creation.
  int medalionID01 = 0;
  int medalionID02 = 0;
  int medalionGot01 = 0;
  int medalionGot02 = 0;
  int gatesToOpen = 4;
  /// The gate being fought for, 1 to 4; the wave spawner picks its schedules by it. Kept across
  /// scene loads, reset before every match starts.
  static inline int currentGate = 1;
  gb::Handle<GateCrystAnim> GateCrystal01;
  gb::Handle<GateCrystAnim> GateCrystal02;
  gb::Handle<GateCrystAnim> GateCrystal03;
  gb::Handle<GateCrystAnim> GateCrystal04;
  int difficultyLvl = 0;
  int chips = 0;
  int gold = 0;
  /// A board sequence is running: the hero, enemies, turrets and the spawner hold.
  static inline bool eventIsOn = true;

 private:
  gb::Handle<gb::GameObject> player;
  gb::Handle<Life_Attributes> playerLife;
  bool gameOverScreenCalled = false;
  bool gameWin = false;

 public:
  gb::Handle<gb::UiImage> lifeBar;

 private:
  gb::Handle<gb::Animator> lifeBarStatus;

 public:
  gb::Handle<gb::UiImage> gadgetDisplay;

 private:
  gb::Handle<gb::Animator> gadgetDisplayAnim;

 public:
  /// Highest selectable gadget id; 2 cycles through all three.
  int gadgetIdMaxValue = 2;
  /// The gadget deployed next: 0 key cracker, 1 turret, 2 shield.
  static inline int currentGadgetId = 0;
  gb::Handle<gb::UiText> chipsText;
  gb::Handle<gb::UiText> gadgetCostText;
  int keyCrackerPrice = 0;
  int turretPrice = 0;
  int shieldPrice = 0;
  /// Price of the selected gadget, renewed every frame tick.
  int currentGadgetCost = 0;
  /// The pause board is up; the event flow's resume clears it.
  bool gameIsPaused = false;

  /// Highest chips a kill can leave.
  static constexpr int kChipsCap = 3141;

  void Awake() override;
  void Start() override;
  void Update() override;

  void GadgetDispButton();
  void ChipGet(int chipsReceived);
  void OpeningaGate();
  void CallGameOver();
  void ClosingMatch();
  /// The chips price of a gadget id (0 key cracker, 1 turret, 2 shield); none for another id.
  /// The display and the capsule both read it, so the price shown is the price paid.
  std::optional<int> PriceOf(int gadgetId) const;
  /// Plays a clip once at the match object's position: every one-shot of a match comes here.
  void AudioClipPlayer(const gb::AudioClip* clip);
  void PauseMenuButton();
  void toMainMenu();

  /// The static match flags as at program start (a new match, tests).
  static void ResetMatchFlags();

 private:
  void ShowLife();
  void ShowGadget();
};
