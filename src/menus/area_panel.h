#pragma once
// A zone's panel of nine area buttons: the unlock rule's look on each button (locked, next to
// play, cleared, coming soon) and the load of an area scene by name. Zone01Buttons and
// Zone02Buttons are the first two zones' panels; a later zone's is an AreaPanel with its
// `zone` set, so a new zone is content alone.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/reflect.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "progress/player_data.h"

namespace gb {
class Content;
}

/// Zones the save keeps cleared flags for, and areas a zone has.
inline constexpr int kSavedZones = 5;
inline constexpr int kZoneAreas = 9;

/// The cleared flags of zone 1..kSavedZones; nullptr for any other zone.
ZoneCleared* ClearedFlags(int zone);
/// The scene of an area: "Z01A01".
std::string AreaScene(int zone, int area);
/// The zone and area of an area scene's name ("Z02A05": 2, 5); nullopt for another scene.
std::optional<std::pair<int, int>> AreaOfScene(std::string_view scene);

class AreaPanel : public gb::Component {
 public:
  AreaPanel() = default;

  /// The zone whose areas the panel opens (1 for Zone01Buttons, 2 for Zone02Buttons).
  int zone = 0;
  gb::Handle<gb::UiButton> area01;
  gb::Handle<gb::UiButton> area02;
  gb::Handle<gb::UiButton> area03;
  gb::Handle<gb::UiButton> area04;
  gb::Handle<gb::UiButton> area05;
  gb::Handle<gb::UiButton> area06;
  gb::Handle<gb::UiButton> area07;
  gb::Handle<gb::UiButton> area08;
  gb::Handle<gb::UiButton> area09;

  /// Wires the buttons, notes which area scenes exist: a button whose scene is missing stays
  /// "coming soon".
  void Awake() override;
  /// Area k+1 can be chosen once area k is cleared; zone 1's area 1 is left as the scene sets
  /// it, a later zone's needs the last area of the zone before.
  void Update() override;

  /// Takes the children "Area01".."Area09" (a layout of area buttons) as the buttons the scene
  /// left unset: each shows its number and loads its area when clicked. Done before the panel
  /// first opens by the carousel that opens it, so the buttons are whole while it is hidden.
  void WireButtons();

  /// The scene of area `area` (1..9) of this panel's zone: "Z01A01".
  std::string SceneOf(int area) const { return AreaScene(zone, area); }
  /// Area `area` (1..9) may be chosen by the unlock rule, as of the last frame tick (its scene
  /// may still be missing).
  bool Unlocked(int area) const { return area >= 1 && area <= 9 && m_unlocked[area - 1]; }

  /// Registers a panel's nine button fields "area01".."area09" and its nine messages
  /// "Zone<z>Area<k>Button", each loading its area.
  template <class P>
  static void ReflectButtons(gb::Reflect<P>& reflect, int zone);
  /// The nine messages of zone `zone`; a panel of another zone ignores them with a warning.
  template <class P>
  static void ReflectMessages(gb::Reflect<P>& reflect, int zone);

 protected:
  explicit AreaPanel(int zoneOfPanel) : zone(zoneOfPanel) {}
  /// Sets button `area` (1..9) interactable when `unlocked` and its scene exists, and shows
  /// its state; `needs` says what unlocks it.
  void ShowArea(int area, bool unlocked, bool cleared, const std::string& needs);
  /// Every button of the zone whose flags are `cleared`: area k+1 needs area k; area 1 is
  /// unlocked by `first`, and `firstNeeds` says what it needs.
  void ShowZone(const ZoneCleared& cleared, bool first, const std::string& firstNeeds);
  /// Loads area `area`'s scene at normal speed; a missing scene is logged and ignored.
  void LoadArea(int area);
  /// LoadArea for a message of zone `messageZone`.
  void LoadAreaOf(int messageZone, int area);
  gb::UiButton* Button(int area) const;
  /// The scene's own interactable flag of area01, read before the first tick.
  bool sceneSetsArea01 = true;

 private:
  std::array<bool, 9> m_exists{};
  std::array<bool, 9> m_unlocked{};
  bool m_wired = false;
};

template <class P>
void AreaPanel::ReflectMessages(gb::Reflect<P>& reflect, int zone) {
  for (int area = 1; area <= 9; ++area)
    reflect.Message(
        "Zone" + std::to_string(zone) + "Area" + std::to_string(area) + "Button",
        [zone, area](P& panel) { static_cast<AreaPanel&>(panel).LoadAreaOf(zone, area); });
}

template <class P>
void AreaPanel::ReflectButtons(gb::Reflect<P>& reflect, int zone) {
  using Area = gb::Handle<gb::UiButton> AreaPanel::*;
  static constexpr std::array<Area, 9> kFields{
      &AreaPanel::area01, &AreaPanel::area02, &AreaPanel::area03,
      &AreaPanel::area04, &AreaPanel::area05, &AreaPanel::area06,
      &AreaPanel::area07, &AreaPanel::area08, &AreaPanel::area09};
  for (int area = 1; area <= 9; ++area)
    reflect.Field("area0" + std::to_string(area),
                  static_cast<gb::Handle<gb::UiButton> P::*>(kFields[area - 1]));
  if (zone > 0)
    ReflectMessages(reflect, zone);
}
