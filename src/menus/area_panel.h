#pragma once
// What the two zone panels share: nine area buttons, the unlock rule's look on each button
// (locked, next to play, cleared, coming soon) and the load of an area scene by name.
#include <array>
#include <string>

#include "engine/core/reflect.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "progress/player_data.h"

class AreaPanel : public gb::Component {
 public:
  gb::Handle<gb::UiButton> area01;
  gb::Handle<gb::UiButton> area02;
  gb::Handle<gb::UiButton> area03;
  gb::Handle<gb::UiButton> area04;
  gb::Handle<gb::UiButton> area05;
  gb::Handle<gb::UiButton> area06;
  gb::Handle<gb::UiButton> area07;
  gb::Handle<gb::UiButton> area08;
  gb::Handle<gb::UiButton> area09;

  /// Notes which area scenes exist: a button whose scene is missing stays "coming soon".
  void Awake() override;

  /// The scene of area `area` (1..9) of this panel's zone: "Z01A01".
  std::string SceneOf(int area) const;
  /// Area `area` (1..9) may be chosen by the unlock rule, as of the last frame tick (its scene
  /// may still be missing).
  bool Unlocked(int area) const { return area >= 1 && area <= 9 && m_unlocked[area - 1]; }

  /// Registers a panel's nine button fields "area01".."area09" and its nine messages
  /// "Zone<z>Area<k>Button", each loading its area.
  template <class P>
  static void ReflectButtons(gb::Reflect<P>& reflect, int zone);

 protected:
  explicit AreaPanel(int zone) : m_zone(zone) {}
  /// Sets button `area` (1..9) interactable when `unlocked` and its scene exists, and shows
  /// its state; `needs` says what unlocks it.
  void ShowArea(int area, bool unlocked, bool cleared, const std::string& needs);
  /// Every button of the zone whose flags are `cleared`: area k+1 needs area k; area 1 is
  /// unlocked by `first`, and `firstNeeds` says what it needs.
  void ShowZone(const ZoneCleared& cleared, bool first, const std::string& firstNeeds);
  /// Loads area `area`'s scene at normal speed; a missing scene is logged and ignored.
  void LoadArea(int area);
  gb::UiButton* Button(int area) const;
  /// The scene's own interactable flag of area01, read before the first tick.
  bool sceneSetsArea01 = true;

 private:
  int m_zone;
  std::array<bool, 9> m_exists{};
  std::array<bool, 9> m_unlocked{};
};

template <class P>
void AreaPanel::ReflectButtons(gb::Reflect<P>& reflect, int zone) {
  using Area = gb::Handle<gb::UiButton> AreaPanel::*;
  static constexpr std::array<Area, 9> kFields{
      &AreaPanel::area01, &AreaPanel::area02, &AreaPanel::area03,
      &AreaPanel::area04, &AreaPanel::area05, &AreaPanel::area06,
      &AreaPanel::area07, &AreaPanel::area08, &AreaPanel::area09};
  for (int area = 1; area <= 9; ++area) {
    reflect.Field("area0" + std::to_string(area),
                  static_cast<gb::Handle<gb::UiButton> P::*>(kFields[area - 1]));
    reflect.Message("Zone" + std::to_string(zone) + "Area" + std::to_string(area) + "Button",
                    [area](P& panel) { static_cast<AreaPanel&>(panel).LoadArea(area); });
  }
}
