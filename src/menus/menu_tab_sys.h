#pragma once
// The main menu's tab switcher: four tabs (mission, upgrade, store, hero), each showing its
// window while it is the selected tab.
#include "engine/object.h"

class TabAnimator;

class MenuTabSys : public gb::Component {
 public:
  gb::Handle<gb::GameObject> missionWindow;
  gb::Handle<gb::GameObject> upgradeWindow;
  gb::Handle<gb::GameObject> storeWindow;
  gb::Handle<gb::GameObject> heroWindow;
  gb::Handle<TabAnimator> missionAnim;
  gb::Handle<TabAnimator> upgradeAnim;
  gb::Handle<TabAnimator> storeAnim;
  gb::Handle<TabAnimator> heroAnim;

  /// The first selected tab in the order mission, upgrade, store, hero shows its window and
  /// hides the other three; with no tab selected nothing changes.
  void Update() override;

  // Bound to the four tabs: each selects its own tab and deselects the other three.
  void MissionButton();
  void UpgradeWinButton();
  void StoreWinButton();
  void HeroWinButton();

 private:
  void Select(int tab);
};
