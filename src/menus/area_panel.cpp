/*
 * Turns a zone's cleared flags into the state of its area buttons and loads the scene a button
 * names. Awake binds the buttons and records which scenes exist; after that each Update reads the
 * flags again and passes them through ShowZone to ShowArea, which sets one button's look. A click
 * comes back as a reflected message through LoadAreaOf, which checks the zone, to LoadArea, which
 * checks the scene. Areas count from 1 and the arrays from 0, hence the area - 1 indexes.
 */
#include "menus/area_panel.h"

#include <cctype>
#include <cstdio>
#include <filesystem>

#include "engine/anim.h"
#include "engine/content.h"
#include "engine/core/text_file.h"
#include "engine/log.h"
#include "engine/text.h"
#include "engine/world.h"
#include "progress/player.h"

namespace {

// The animator parameters this code sets, checked against the controllers at load.
const gb::AnimName kNextParam{"AreaPanel", "next", gb::AnimName::Bool};

const gb::TextId kPlay{"PLAY"};
const gb::TextId kClearedText{"CLEARED"};
const gb::TextId kComingSoon{"COMING SOON"};
const gb::TextId kClearBefore{"Clear area {area} first"};
const gb::TextId kClearZoneBefore{"Clear zone {zone}, area 9"};

struct AreaLook {
  const char* sprite;
  const char* status;  // a text of the tables, translated as it is drawn
  gb::Color statusColor;
};

// Sprites of content/art/menus.json; a locked or coming-soon button is also dimmed by the
// button's own disabled tint.
const AreaLook kLocked{"menus/area_locked", "", {0.75f, 0.79f, 0.87f, 1}};
// ShowArea recognises this look by its address, so it has to be passed by reference, never copied.
const AreaLook kNext{"menus/area_next", kPlay.english(), {0.08f, 0.09f, 0.14f, 1}};
const AreaLook kCleared{"menus/area_cleared", kClearedText.english(), {0.35f, 0.82f, 0.42f, 1}};
const AreaLook kSoon{"menus/area_locked", kComingSoon.english(), {1.0f, 0.82f, 0.29f, 1}};

// A button without the child or its label is skipped silently, so a layout may leave the text out.
void SetText(gb::GameObject& button, const char* child, const std::string& text, gb::Color c) {
  if (gb::GameObject* o = button.Find(child))
    if (auto* label = o->GetComponent<gb::UiText>()) {
      label->text = text;
      label->color = c;
    }
}

}  // namespace

ZoneCleared* ClearedFlags(int zone) {
  // The pointer leads to the progress itself, not to a copy, so a reader sees a newly set flag at
  // once.
  switch (zone) {
    case 1:
      return &Player::zone1Cleared;
    case 2:
      return &Player::zone2Cleared;
    case 3:
      return &Player::zone3Cleared;
    case 4:
      return &Player::zone4Cleared;
    case 5:
      return &Player::zone5Cleared;
    default:
      return nullptr;
  }
}

std::string AreaScene(int zone, int area) {
  char name[16];
  std::snprintf(name, sizeof name, "Z%02dA%02d", zone, area);
  return name;
}

std::optional<std::pair<int, int>> AreaOfScene(std::string_view scene) {
  const auto digits = [&](size_t at) {
    return std::isdigit(static_cast<unsigned char>(scene[at])) &&
           std::isdigit(static_cast<unsigned char>(scene[at + 1]));
  };
  // The size test comes first so that the indexes, up to 5, stay inside the name. Only the shape
  // is checked, not the range: "Z07A12" gives 7 and 12.
  if (scene.size() != 6 || scene[0] != 'Z' || scene[3] != 'A' || !digits(1) || !digits(4))
    return std::nullopt;
  return std::pair{(scene[1] - '0') * 10 + (scene[2] - '0'),
                   (scene[4] - '0') * 10 + (scene[5] - '0')};
}

void AreaPanel::Awake() {
  WireButtons();
  const gb::Content* content = world().content();
  // Looked up once here because Update needs the answer every frame. Without content every area
  // counts as missing.
  for (int area = 1; area <= 9; ++area)
    m_exists[area - 1] = content && gb::PathExists(content->ScenePath(SceneOf(area)));
  // ShowArea overwrites this flag on every tick, so the scene's own value must be copied first.
  if (gb::UiButton* first = area01.get())
    sceneSetsArea01 = first->interactable;
}

void AreaPanel::WireButtons() {
  // A second call does nothing, so Awake can follow an earlier call from outside.
  if (m_wired)
    return;
  m_wired = true;
  const std::array<gb::Handle<gb::UiButton>*, 9> all = {&area01, &area02, &area03, &area04, &area05,
                                                        &area06, &area07, &area08, &area09};
  for (int area = 1; area <= 9; ++area) {
    gb::Handle<gb::UiButton>& field = *all[area - 1];
    // A button the scene has set keeps its own number and click handler.
    if (field)
      continue;
    char name[8];
    std::snprintf(name, sizeof name, "Area%02d", area);
    gb::GameObject* child = gameObject().Find(name);
    gb::UiButton* button = child ? child->GetComponent<gb::UiButton>() : nullptr;
    if (!button)
      continue;
    field = button;
    if (gb::GameObject* number = child->Find("Number"))
      if (auto* label = number->GetComponent<gb::UiText>())
        label->text = std::to_string(area);
    // Handlers already on the button win. The name must match one built in ReflectMessages: zone
    // 2, area 3 gives "Zone2Area3Button". The zone is read here, so it must be set before wiring.
    if (button->onClick.empty())
      button->onClick.push_back(
          {&gameObject(),
           "Zone" + std::to_string(zone) + "Area" + std::to_string(area) + "Button",
           {}});
  }
}

void AreaPanel::Update() {
  const ZoneCleared* cleared = ClearedFlags(zone);
  if (!cleared)
    return;
  if (zone == 1) {
    ShowZone(*cleared, sceneSetsArea01, "");
    return;
  }
  const ZoneCleared* before = ClearedFlags(zone - 1);
  // Index 8 is area 9: the panel of zone 3 opens with the last flag of zone 2.
  ShowZone(*cleared, before && (*before)[8],
           gb::Tr(world(), kClearZoneBefore, {{"zone", std::to_string(zone - 1)}}));
}

gb::UiButton* AreaPanel::Button(int area) const {
  const std::array<const gb::Handle<gb::UiButton>*, 9> all = {
      &area01, &area02, &area03, &area04, &area05, &area06, &area07, &area08, &area09};
  return area >= 1 && area <= 9 ? all[area - 1]->get() : nullptr;
}

void AreaPanel::ShowArea(int area, bool unlocked, bool cleared, const std::string& needs) {
  gb::UiButton* button = Button(area);
  if (!button)
    return;
  const bool exists = m_exists[area - 1];
  m_unlocked[area - 1] = unlocked;
  button->interactable = unlocked && exists;
  // The order decides: a missing scene shows as coming soon even when its area is cleared, and
  // cleared wins over unlocked.
  const AreaLook& look = !exists ? kSoon : cleared ? kCleared : unlocked ? kNext : kLocked;
  // A pad's focus starts on the area to play next.
  button->defaultFocus = &look == &kNext;
  if (auto* image = button->GetComponent<gb::UiImage>())
    image->sprite = look.sprite;
  if (auto* anim = button->GetComponent<gb::Animator>())
    anim->SetBool(kNextParam, &look == &kNext);
  SetText(button->gameObject(), "Status", exists && !unlocked ? needs : look.status,
          look.statusColor);
}

void AreaPanel::LoadArea(int area) {
  const std::string scene = SceneOf(area);
  // The range test must stay ahead of the m_exists lookup, which it keeps in bounds.
  if (area < 1 || area > 9 || !m_exists[area - 1]) {
    gb::Log::Warning("Area scene '" + scene + "' does not exist yet");
    return;
  }
  // A menu reached from a paused match must not send the player into a frozen one.
  world().time().timeScale = 1;
  world().LoadScene(scene);
}

void AreaPanel::LoadAreaOf(int messageZone, int area) {
  if (messageZone != zone) {
    gb::Log::Warning("Area button of zone " + std::to_string(messageZone) +
                     " pressed on the panel of zone " + std::to_string(zone) + ": ignored");
    return;
  }
  LoadArea(area);
}

void AreaPanel::ShowZone(const ZoneCleared& cleared, bool first, const std::string& firstNeeds) {
  for (int area = 1; area <= 9; ++area) {
    // Area 1 has no predecessor in the array and takes the caller's answer; area 5 reads
    // cleared[3], the flag of area 4.
    const bool unlocked = area == 1 ? first : cleared[area - 2];
    const std::string needs =
        area == 1 ? firstNeeds
                  : gb::Tr(world(), kClearBefore, {{"area", std::to_string(area - 1)}});
    ShowArea(area, unlocked, cleared[area - 1], needs);
  }
}

GB_REFLECT(AreaPanel) {
  gb::Reflect<AreaPanel> reflect("AreaPanel");
  reflect.Field("zone", &AreaPanel::zone);
  // Zone 0 registers the button fields alone; the loop below adds the messages of each saved zone,
  // since this one class serves them all.
  AreaPanel::ReflectButtons(reflect, 0);
  for (int zone = 1; zone <= kSavedZones; ++zone)
    AreaPanel::ReflectMessages(reflect, zone);
}
