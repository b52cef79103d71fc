#pragma once
// The upgrade screen: animated gold and moonstone counters and the five upgrade tracks
// (plasma, defence, health, turret, shield), each raised with medallions plus gold. It sits on
// the progress object beside Player and Data2Save and keeps no copy of the progress values.
#include "engine/audio.h"
#include "engine/object.h"
#include "engine/ui.h"

class Data2Save;

/// The progress values of one upgrade track.
struct UpgradeTrack {
  int& level;
  int& medallionsInHand;
  int& medallionsToLevel;
  int& goldToLevel;
  /// Medallions the need grows by per level.
  int medallionGrowth;
};

/// Tracks by number: 1 plasma, 2 defence, 3 health, 4 turret, 5 shield.
UpgradeTrack TrackOf(int track);
/// Medallions and gold suffice (equal amounts do).
bool CanUpgrade(const UpgradeTrack& t);
/// The gold price after `price`: it grows by a tenth, rounded down in single precision.
int NextGoldPrice(int price);

class DataDisplayer : public gb::Component {
 public:
  gb::Handle<gb::UiText> goldNumber;
  gb::Handle<gb::UiText> moonStoneNumber;
  /// Share of the remaining distance each counter closes per frame tick, 0 to 1.
  float numberChangeSpeed = 0.1f;
  const gb::AudioClip* upgradeClip = nullptr;
  gb::Handle<gb::UiText> plasmaLevel, plasmaMedsInHand, plasmaMedsToLevel, plasmaGoldToLevel;
  gb::Handle<gb::UiButton> plasmaUpgradeBut;
  gb::Handle<gb::UiText> defenseLevel, defenseMedsInHand, defenseMedsToLevel, defenseGoldToLevel;
  gb::Handle<gb::UiButton> defenseUpgradeBut;
  gb::Handle<gb::UiText> healthLevel, healthMedsInHand, healthMedsToLevel, healthGoldToLevel;
  gb::Handle<gb::UiButton> healthUpgradeBut;
  gb::Handle<gb::UiText> turretLevel, turretMedsInHand, turretMedsToLevel, turretGoldToLevel;
  gb::Handle<gb::UiButton> turretUpgradeBut;
  gb::Handle<gb::UiText> shieldLevel, shieldMedsInHand, shieldMedsToLevel, shieldGoldToLevel;
  gb::Handle<gb::UiButton> shieldUpgradeBut;

  void Awake() override;
  /// The counters, then each track's button and labels.
  void Update() override;

  /// Plays a clip once on the progress object's audio source at `volume` (0 to 1).
  void PlayASoundForUs(const gb::AudioClip* clip, float volume);

  void PlasmaUpgradeButton() { Upgrade(TrackOf(1)); }
  void DefUpgradeButton() { Upgrade(TrackOf(2)); }
  void HealthUpgradeButton() { Upgrade(TrackOf(3)); }
  void TurretUpgradeButton() { Upgrade(TrackOf(4)); }
  void ShieldUpgradeButton() { Upgrade(TrackOf(5)); }

  /// Saves the progress 2 s of game time later.
  gb::Routine SaveProgressWithDelay();

 private:
  GB_REFLECT_FRIEND(DataDisplayer);
  void Upgrade(const UpgradeTrack& t);
  void CountGold();
  void CountMoonStones();
  void ShowTrack(const UpgradeTrack& t, gb::UiText* level, gb::UiText* inHand, gb::UiText* toLevel,
                 gb::UiText* price, gb::UiButton* button);

  int displayedGold = 0;
  float floatDisplayGold = 0;
  float floatGold = 0;
  int displayedMoonStone = 0;
  float floatDisplayedMS = 0;
  float floatMoonStone = 0;
  gb::Handle<gb::AudioSource> audioSource;
  gb::Handle<Data2Save> data2Save;
};
