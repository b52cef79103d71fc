/*
 * Creates the advert object from its template when the menu wakes, unless a living AdControl is
 * already there.
 */
#include "menus/menu_advert_starter.h"

#include "engine/log.h"
#include "engine/world.h"
#include "store/ad_control.h"

void MenuAdvertStarter::Awake() {
  // An object already marked for destruction does not count, or the menu would soon be left
  // without one.
  for (AdControl* existing : FindObjectsOfType<AdControl>())
    if (!existing->gameObject().destroyPending())
      return;
  if (!adControlObject) {
    gb::Log::Warning("MenuAdvertStarter: no adControlObject to make the advert object from");
    return;
  }
  if (gb::GameObject* made = Instantiate(adControlObject, {0, 0, 0}))
    gb::Log::Info("AdControl was instantiated and now is " + made->name());
}

GB_REFLECT(MenuAdvertStarter) {
  gb::Reflect<MenuAdvertStarter>("MenuAdvertStarter")
      .Field("adControlObject", &MenuAdvertStarter::adControlObject);
}
