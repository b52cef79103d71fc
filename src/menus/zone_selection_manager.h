#pragma once
// The mission window's zone carousel: arrows step through the zone screens, the go button
// opens the shown zone's panel of area buttons, the back button returns to the carousel. The
// panels are the AreaPanels below it, by zone: a screen with no panel cannot be entered.
#include <map>

#include "engine/anim.h"
#include "engine/object.h"
#include "engine/ui.h"

class ZoneSelectionManager : public gb::Component {
 public:
  gb::Handle<gb::Animator> screenAnimator;
  /// Number of the last zone screen.
  int screenMaxCounter = 3;
  gb::Handle<gb::GameObject> mainScreen;
  gb::Handle<gb::GameObject> zone1;
  gb::Handle<gb::GameObject> zone2;
  gb::Handle<gb::GameObject> backButton;
  gb::Handle<gb::UiButton> goButton;

  /// Finds the zone panels below it and wires their buttons.
  void Awake() override;
  /// The go button's state and the carousel's animation integer "counter".
  void Update() override;

  void LeftArrow();
  void RightArrow();
  void GoButton();
  void BackButton();

  /// The zone screen shown now: screen n is zone n's, when there is a panel of that zone.
  int screen() const { return screenCounter; }

 private:
  GB_REFLECT_FRIEND(ZoneSelectionManager);
  void OpenPanel(gb::GameObject* panel);
  /// The panel of zone `zone`: `zone1` and `zone2` as the scene sets them, else the one found.
  gb::GameObject* PanelOf(int zone) const;
  /// Zone `zone` has a panel and is open: zone 1 always, a later one once the last area of
  /// the zone before is cleared.
  bool CanEnter(int zone) const;
  std::map<int, gb::Handle<gb::GameObject>> m_panels;
  int screenCounter = 1;
  int screenMinCounter = 1;
};
