/*
 * Lets the player step through zones and open the panel of the chosen one. Awake gathers the
 * AreaPanel objects below this one by zone number; the arrows move screenCounter, and Update
 * passes it to the animator and enables the go button by CanEnter. GoButton swaps the main screen
 * for the zone's panel, and BackButton reverses that.
 */
#include "menus/zone_selection_manager.h"

#include "menus/area_panel.h"

namespace {

// The animator parameters this code sets, checked against the controllers at load.
const gb::AnimName kCounter{"ZoneSelectionManager", "counter", gb::AnimName::Int};

// Walks the object and all its descendants, parents first. emplace keeps the first panel found for
// a zone; a second one with the same number still gets its buttons wired but is not listed.
void CollectPanels(gb::GameObject& obj, std::map<int, gb::Handle<gb::GameObject>>& out) {
  for (const auto& c : obj.components())
    if (auto* panel = dynamic_cast<AreaPanel*>(c.get())) {
      panel->WireButtons();
      out.emplace(panel->zone, &obj);
    }
  for (const gb::Transform* child : obj.transform().children())
    CollectPanels(child->gameObject(), out);
}

}  // namespace

void ZoneSelectionManager::Awake() {
  CollectPanels(gameObject(), m_panels);
}

// The zone1 and zone2 fields take precedence over the collected panels. Any other zone, or one
// whose field is unset, is looked up in the map; null means the zone has no panel.
gb::GameObject* ZoneSelectionManager::PanelOf(int zone) const {
  if (zone == 1 && zone1)
    return zone1.get();
  if (zone == 2 && zone2)
    return zone2.get();
  const auto it = m_panels.find(zone);
  return it == m_panels.end() ? nullptr : it->second.get();
}

// A zone needs a panel and, except for zone 1, the last area of the zone before it cleared: zone 2
// looks at index kZoneAreas - 1 of zone 1's flags. If the zone before has no flags, entry is
// refused.
bool ZoneSelectionManager::CanEnter(int zone) const {
  if (!PanelOf(zone))
    return false;
  const ZoneCleared* before = ClearedFlags(zone - 1);
  return zone == 1 || (before && (*before)[kZoneAreas - 1]);
}

void ZoneSelectionManager::Update() {
  if (gb::UiButton* go = goButton.get())
    go->interactable = CanEnter(screenCounter);
  // A counter outside 1 to screenMaxCounter is not sent, so the animator keeps its last screen.
  if (screenCounter >= 1 && screenCounter <= screenMaxCounter)
    if (gb::Animator* a = screenAnimator.get())
      a->SetInteger(kCounter, screenCounter);
}

// The arrows wrap around: with a range of 1 to 2, left from 1 gives 2, and right from 2 gives 1.
void ZoneSelectionManager::LeftArrow() {
  screenCounter = screenCounter > screenMinCounter ? screenCounter - 1 : screenMaxCounter;
}

void ZoneSelectionManager::RightArrow() {
  screenCounter = screenCounter < screenMaxCounter ? screenCounter + 1 : screenMinCounter;
}

void ZoneSelectionManager::GoButton() {
  // Checked again here because the button's state dates from the last Update, and the "GoButton"
  // message can arrive without the button.
  if (CanEnter(screenCounter))
    OpenPanel(PanelOf(screenCounter));
}

void ZoneSelectionManager::OpenPanel(gb::GameObject* panel) {
  if (gb::GameObject* m = mainScreen.get())
    m->SetActive(false);
  if (gb::GameObject* b = backButton.get())
    b->SetActive(true);
  if (panel)
    panel->SetActive(true);
}

// Hides every known panel, not just the open one, so it need not remember which was opened. The
// fields and the map are both covered because a field may point to an object that was not
// collected.
void ZoneSelectionManager::BackButton() {
  if (gb::GameObject* z = zone1.get())
    z->SetActive(false);
  if (gb::GameObject* z = zone2.get())
    z->SetActive(false);
  for (const auto& entry : m_panels)
    if (gb::GameObject* z = entry.second.get())
      z->SetActive(false);
  if (gb::GameObject* m = mainScreen.get())
    m->SetActive(true);
  if (gb::GameObject* b = backButton.get())
    b->SetActive(false);
}

GB_REFLECT(ZoneSelectionManager) {
  gb::Reflect<ZoneSelectionManager>("ZoneSelectionManager")
      .Field("screenAnimator", &ZoneSelectionManager::screenAnimator)
      .Field("screenMaxCounter", &ZoneSelectionManager::screenMaxCounter)
      .Field("screenCounter", &ZoneSelectionManager::screenCounter)
      .Field("screenMinCounter", &ZoneSelectionManager::screenMinCounter)
      .Field("mainScreen", &ZoneSelectionManager::mainScreen)
      .Field("zone1", &ZoneSelectionManager::zone1)
      .Field("zone2", &ZoneSelectionManager::zone2)
      .Field("backButton", &ZoneSelectionManager::backButton)
      .Field("goButton", &ZoneSelectionManager::goButton)
      .Message("LeftArrow", &ZoneSelectionManager::LeftArrow)
      .Message("RightArrow", &ZoneSelectionManager::RightArrow)
      .Message("GoButton", &ZoneSelectionManager::GoButton)
      .Message("BackButton", &ZoneSelectionManager::BackButton);
}
