#pragma once
// The key cracker gadget: multiplies the chips paid per defeated enemy by its level (the match
// state does the paying and calls TransmitAnimation). Two buttons over it, on a canvas of its
// own, upgrade and repair it for chips; each shows its price and can be pressed only when the
// match holds more chips than that.
#include "engine/anim.h"
#include "engine/audio.h"
#include "engine/object.h"
#include "engine/ui.h"

class Life_Attributes;
class MatchInfo;

class KeyCracker : public gb::Component {
 private:
  GB_REFLECT_FRIEND(KeyCracker);
  bool isAlive = false;

 public:
  gb::Handle<gb::Animator> animator;

 private:
  bool deadAnimationplayed = false;

 public:
  /// Level; the chip multiplier of this key cracker.
  int objectLevel = 1;
  /// Chips the match must exceed for an upgrade, which spends them; + 10 per upgrade.
  int upgradeCost = 30;
  /// Chips the match must exceed for a repair, which spends them.
  int repairCost = 40;

 private:
  gb::Handle<gb::GameObject> gameConsole;

 public:
  /// The two buttons and their price labels (children of the key cracker's own canvas).
  gb::Handle<gb::UiButton> upgradeButton;
  gb::Handle<gb::UiButton> repairButton;
  gb::Handle<gb::UiText> upgradeCostText;
  gb::Handle<gb::UiText> repairCostText;
  /// Shows objectLevel over the key cracker.
  gb::Handle<gb::UiText> levelText;
  /// The canvas of the buttons: hidden once the key cracker is dead.
  gb::Handle<gb::GameObject> buttons;
  const gb::AudioClip* transmitSound = nullptr;
  const gb::AudioClip* upgradeSound = nullptr;
  const gb::AudioClip* repairSound = nullptr;

  void Start() override;
  void Update() override;

  /// Shows that chips went through this key cracker; once per defeated enemy.
  void TransmitAnimation();
  /// Bound to the upgrade and repair buttons.
  void UpgradeBut();
  void RepairBut();
  /// Animation events.
  void BackToIdle();
  void BoomByebye();

  bool CanUpgrade() const;
  bool CanRepair() const;

 private:
  MatchInfo* Match() const;
  Life_Attributes* Life() const;
  void ShowButtons();
  void PlaySound(const gb::AudioClip* clip) const;
};
