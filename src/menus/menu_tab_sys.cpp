/*
 * Shows the selected tab's window and hides the others. The button methods only set the isThisOn
 * flags of the TabAnimators; Update reads those flags every frame and switches the windows, so a
 * tab that starts selected in the scene takes the same path. Tabs, windows and the numbers passed
 * to Select share one order, which must be kept the same in all of them.
 */
#include "menus/menu_tab_sys.h"

#include <array>

#include "menus/tab_animator.h"

void MenuTabSys::Update() {
  const std::array<TabAnimator*, 4> tabs = {missionAnim.get(), upgradeAnim.get(), storeAnim.get(),
                                            heroAnim.get()};
  const std::array<gb::GameObject*, 4> windows = {missionWindow.get(), upgradeWindow.get(),
                                                  storeWindow.get(), heroWindow.get()};
  // The first selected tab wins if several flags are set. With only storeAnim on, the loop stops
  // at 2 and windows[2] alone is active.
  for (size_t on = 0; on < tabs.size(); ++on) {
    if (!tabs[on] || !tabs[on]->isThisOn)
      continue;
    // The state is compared first, so SetActive is called only when a window really changes.
    for (size_t i = 0; i < windows.size(); ++i)
      if (windows[i] && windows[i]->activeSelf() != (i == on))
        windows[i]->SetActive(i == on);
    return;
  }
}

void MenuTabSys::Select(int tab) {
  const std::array<TabAnimator*, 4> tabs = {missionAnim.get(), upgradeAnim.get(), storeAnim.get(),
                                            heroAnim.get()};
  for (size_t i = 0; i < tabs.size(); ++i)
    if (tabs[i])
      tabs[i]->isThisOn = static_cast<int>(i) == tab;
}

void MenuTabSys::MissionButton() {
  Select(0);
}
void MenuTabSys::UpgradeWinButton() {
  Select(1);
}
void MenuTabSys::StoreWinButton() {
  Select(2);
}
void MenuTabSys::HeroWinButton() {
  Select(3);
}

GB_REFLECT(MenuTabSys) {
  gb::Reflect<MenuTabSys>("MenuTabSys")
      .Field("missionWindow", &MenuTabSys::missionWindow)
      .Field("upgradeWindow", &MenuTabSys::upgradeWindow)
      .Field("storeWindow", &MenuTabSys::storeWindow)
      .Field("heroWindow", &MenuTabSys::heroWindow)
      .Field("missionAnim", &MenuTabSys::missionAnim)
      .Field("upgradeAnim", &MenuTabSys::upgradeAnim)
      .Field("storeAnim", &MenuTabSys::storeAnim)
      .Field("heroAnim", &MenuTabSys::heroAnim)
      .Message("MissionButton", &MenuTabSys::MissionButton)
      .Message("UpgradeWinButton", &MenuTabSys::UpgradeWinButton)
      .Message("StoreWinButton", &MenuTabSys::StoreWinButton)
      .Message("HeroWinButton", &MenuTabSys::HeroWinButton);
}
