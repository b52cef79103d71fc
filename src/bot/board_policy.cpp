#include "bot/board_policy.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/text_file.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "menus/area_panel.h"
#include "menus/data_displayer.h"
#include "menus/zone_selection_manager.h"
#include "progress/player.h"

namespace gb {
namespace {

constexpr int kTracks = 5;
// Below this share of its hit points the hero takes the healing card before any other.
constexpr float kHurt = 0.6f;
// The store's small medallion pack: its price in moonstones.
constexpr int kPackPrice = 10;

struct AreaChoice {
  int zone = 0, area = 0;
};

bool AnyTrackAffordable() {
  for (int t = 1; t <= kTracks; ++t)
    if (CanUpgrade(TrackOf(t)))
      return true;
  return false;
}

// Whether a button sending one of `messages` is shown, pressable or not.
bool Shown(World& world, const std::vector<std::string>& messages) {
  for (const UiButton* b : world.FindObjectsOfType<UiButton>())
    for (const ClickBinding& c : b->onClick)
      for (const std::string& m : messages)
        if (c.message == m)
          return true;
  return false;
}

void CollectPanels(GameObject& obj, std::vector<AreaPanel*>& out) {
  if (auto* panel = obj.GetComponent<AreaPanel>())
    out.push_back(panel);
  for (Transform* child : obj.transform().children())
    CollectPanels(child->gameObject(), out);
}

// The areas in the order they open: area k+1 of a zone after area k, area 1 of a zone after
// the whole zone before it. The first one not cleared whose scene exists, else the last one
// that exists: what a player would start next.
AreaChoice NextUnclearedArea(const World& world) {
  const Content* content = world.content();
  AreaChoice last;
  for (int z = 1; z <= kSavedZones; ++z) {
    const ZoneCleared* cleared = ClearedFlags(z);
    for (int a = 1; a <= kZoneAreas; ++a) {
      if (!content || !cleared || !PathExists(content->ScenePath(AreaScene(z, a))))
        return last;
      if (!(*cleared)[a - 1])
        return {z, a};
      last = {z, a};
    }
  }
  return last;
}

}  // namespace

const ButtonView* BoardPolicy::Choose(World& world, const SceneView& view, double now) {
  std::map<std::string, double> seen;
  for (const ButtonView& b : view.buttons) {
    auto it = m_seenSince.find(b.path);
    seen[b.path] = it == m_seenSince.end() ? now : it->second;
  }
  m_seenSince = std::move(seen);
  if (now - m_lastPress < m_settings.reactionTime)
    return nullptr;
  const ButtonView* b = Wanted(world, view);
  if (!b || now - m_seenSince[b->path] < m_settings.reactionTime)
    return nullptr;
  m_lastPress = now;
  return b;
}

const ButtonView* BoardPolicy::Wanted(World& world, const SceneView& view) const {
  if (view.chips >= 0)
    return InMatch(view);
  return InMenu(world, view);
}

const ButtonView* BoardPolicy::InMatch(const SceneView& view) const {
  if (m_giveUp) {
    if (const ButtonView* b = view.Button("toMainMenu"))
      return b;
    return view.Button("PauseMenuButton");
  }
  if (const ButtonView* b = view.Button("ResumeButton"))
    return b;
  // Hurt, it heals first; otherwise the cards by the settings' order.
  const HeroView& hero = view.hero;
  const bool hurt = hero.maxHP > 0 && hero.hP < hero.maxHP * kHurt;
  if (hurt)
    if (const ButtonView* b = view.Button("HealUp"))
      return b;
  // Hurt, a second pick is worth two moonstones; otherwise they wait for the store.
  if (m_settings.spendMoonstones && hurt)
    if (const ButtonView* b = view.Button("PowerUpForMoonstoneButton"))
      return b;
  for (const std::string& card : m_settings.powerUps)
    if (const ButtonView* b = view.Button(card))
      return b;
  // The gadget display turns to the gadget it deploys, one tap a gadget.
  if (view.gadgetId >= 0 && view.gadgetId != static_cast<int>(m_settings.gadget))
    if (const ButtonView* b = view.Button("GadgetDispButton"))
      return b;
  const char* offer = m_settings.watchAdverts ? "PowerUpForAdButton" : "GateOfferRejectionButton";
  const char* gold = m_settings.watchAdverts ? "DoubleGoldAdButton" : "RejectGoldButton";
  for (const char* message : {offer, "GateOfferRejectionButton", gold, "RejectGoldButton",
                              "RewardOKButton", "GameOverGoldOKButton"})
    if (const ButtonView* b = view.Button(message))
      return b;
  return nullptr;
}

const ButtonView* BoardPolicy::InMenu(World& world, const SceneView& view) const {
  // Moonstones enough for a medallion pack buy one before the upgrades.
  if (m_settings.spendMoonstones && Player::moonstone >= kPackPrice) {
    if (const ButtonView* b = view.Button("medallion01Button"))
      return b;
    if (const ButtonView* tab = view.Button("StoreWinButton"))
      return tab;
  }
  // An upgrade button is up and pressable exactly when its track can be paid for.
  for (const std::string& track : m_settings.upgrades)
    if (const ButtonView* b = view.Button(track))
      return b;
  if (AnyTrackAffordable() && !Shown(world, m_settings.upgrades))
    if (const ButtonView* tab = view.Button("UpgradeWinButton"))
      return tab;
  if (const ButtonView* area = NextArea(world, view))
    return area;
  return view.Button("MissionButton");
}

const ButtonView* BoardPolicy::NextArea(World& world, const SceneView& view) const {
  const AreaChoice next = NextUnclearedArea(world);
  if (next.zone == 0)
    return nullptr;
  std::vector<AreaPanel*> panels;
  for (GameObject* root : world.roots())
    CollectPanels(*root, panels);
  for (const AreaPanel* p : panels) {
    if (!p->gameObject().activeInHierarchy())
      continue;
    if (p->zone == next.zone)
      return view.Button("Zone" + std::to_string(next.zone) + "Area" + std::to_string(next.area) +
                         "Button");
    // Another zone's panel is open: back to the carousel.
    return view.Button("BackButton");
  }
  const auto* carousel = world.FindObjectOfType<ZoneSelectionManager>();
  if (!carousel)
    return nullptr;
  if (carousel->screen() != next.zone)
    return view.Button(carousel->screen() < next.zone ? "RightArrow" : "LeftArrow");
  return view.Button("GoButton");
}

}  // namespace gb
