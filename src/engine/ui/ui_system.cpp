/*
 * Routes pointer presses, moves and releases to interface elements. A press hit-tests the current
 * layout and captures the element it finds; later moves and the release of that id go to this
 * element, wherever the pointer is by then. Beside the captures it tracks the ids that are down
 * and one primary pointer, the first to go down while there is none. Primary presses are counted
 * until EndFrame.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/input/virtual_input.h"
#include "engine/ui/button.h"
#include "engine/world.h"

namespace gb {

namespace {
// Differs from kMouse (-1), so a tap does not end a held mouse press; PointerDown takes it for a
// touch.
constexpr long long kTap = -2;
}  // namespace

UiSystem::UiSystem(World& world) : m_world(&world) {
  world.AddSystem(this);
  world.SetService<UiSystem>(this);
  // The template argument turns `this` into a ScreenPlaces* before it is stored as void*, the type
  // that service<ScreenPlaces>() casts back to.
  world.SetService<ScreenPlaces>(this);
}

UiSystem::~UiSystem() {
  m_world->RemoveSystem(this);
  m_world->RemoveService<UiSystem>(this);
  m_world->RemoveService<ScreenPlaces>(this);
}

Vec2 UiSystem::ReferenceToScreen(Vec2 reference) const {
  const Vec2 ref = m_world ? ReferenceResolution(*m_world) : Vec2{1280, 720};
  return {reference.x * m_screen.x / ref.x, reference.y * m_screen.y / ref.y};
}

Vec2 UiSystem::ScreenToReference(Vec2 screen) const {
  const Vec2 ref = m_world ? ReferenceResolution(*m_world) : Vec2{1280, 720};
  // Guards the division: a screen without size returns the position unchanged. On 1920x1080 with a
  // 1280x720 reference, (960, 540) becomes (640, 360).
  if (m_screen.x <= 0 || m_screen.y <= 0)
    return screen;
  return {screen.x * ref.x / m_screen.x, screen.y * ref.y / m_screen.y};
}

PointerTarget* UiSystem::HitTest(Vec2 position) const {
  if (!m_world)
    return nullptr;
  const std::vector<UiElement> elements = LayOutInterface(*m_world, m_screen);
  // Walked from the end, where the topmost elements are. An element without a willing target lets
  // the search go on below it.
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (!it->rect.Contains(position))
      continue;
    for (PointerTarget* t : it->object->GetComponents<PointerTarget>())
      if (t->enabled() && t->AcceptsPointer())
        return t;
  }
  return nullptr;
}

std::optional<UiElement> UiSystem::ElementOf(const GameObject& object) const {
  if (!m_world || !object.activeInHierarchy())
    return std::nullopt;
  for (const UiElement& e : LayOutInterface(*m_world, m_screen))
    if (e.object == &object)
      return e;
  return std::nullopt;
}

std::optional<Rect> UiSystem::ScreenRectOf(const GameObject& object) const {
  if (const std::optional<UiElement> element = ElementOf(object))
    return element->rect;
  return std::nullopt;
}

// A target that is not in the layout now gets an event with a default rectangle and scale 1.
PointerEvent UiSystem::EventFor(long long id, Vec2 position, PointerTarget& target) const {
  PointerEvent e{id, position, {}, 1};
  if (auto el = ElementOf(target.gameObject())) {
    e.rect = el->rect;
    e.scale = el->scale.y;
  }
  return e;
}

UiSystem::Capture* UiSystem::Find(long long id) {
  auto it = std::find_if(m_captures.begin(), m_captures.end(),
                         [id](const Capture& c) { return c.id == id; });
  return it == m_captures.end() ? nullptr : &*it;
}

void UiSystem::PointerDown(long long id, Vec2 position) {
  // A repeated press of an id still down is a move: it neither captures again nor counts as a
  // primary press.
  if (std::find(m_down.begin(), m_down.end(), id) != m_down.end())
    return PointerMove(id, position);
  m_down.push_back(id);
  // A finger anywhere on the screen says the player is on touch again (the controls show).
  if (id != kMouse && m_world)
    if (VirtualInput* input = m_world->service<VirtualInput>())
      input->SetDeviceInUse(InputDevice::Touch);
  const bool primary = !m_primary;
  if (primary) {
    m_primary = id;
    m_primaryPosition = position;
    ++m_primaryPresses;
  }
  PointerTarget* target = HitTest(position);
  if (!target) {
    if (primary) {
      // A copy, so that a listener may add or remove listeners during the calls.
      const auto listeners = m_missListeners;
      for (const auto& [lid, l] : listeners)
        l(position);
    }
    return;
  }
  m_captures.push_back({id, target});
  target->OnPointerDown(EventFor(id, position, *target));
}

void UiSystem::PointerMove(long long id, Vec2 position) {
  if (m_primary == id)
    m_primaryPosition = position;
  if (Capture* c = Find(id); c && c->target)
    c->target->OnPointerDrag(EventFor(id, position, *c->target));
}

void UiSystem::PointerUp(long long id, Vec2 position) {
  std::erase(m_down, id);
  // The press count stays, so a press and release within one frame still shows in PrimaryPressed.
  // Another finger still down does not take over as primary.
  if (m_primary == id) {
    m_primary.reset();
    m_primaryPosition = position;
  }
  Capture* c = Find(id);
  if (!c)
    return;
  // Taken out first: the release may click a button whose message presses again.
  Handle<PointerTarget> target = c->target;
  std::erase_if(m_captures, [id](const Capture& k) { return k.id == id; });
  if (!target)
    return;
  const PointerEvent e = EventFor(id, position, *target);
  // An element switched off while held still gets its release, with `over` false.
  const bool over = target->gameObject().activeInHierarchy() && e.rect.Contains(position);
  target->OnPointerUp(e, over);
}

void UiSystem::Tap(Vec2 position) {
  PointerDown(kTap, position);
  PointerUp(kTap, position);
}

int UiSystem::AddClickListener(std::function<void(UiButton&)> listener) {
  // Both listener lists draw ids from one counter, so RemoveListener can search both without a
  // mix-up.
  m_clickListeners.emplace_back(m_nextListener, std::move(listener));
  return m_nextListener++;
}

int UiSystem::AddMissListener(std::function<void(Vec2)> listener) {
  m_missListeners.emplace_back(m_nextListener, std::move(listener));
  return m_nextListener++;
}

void UiSystem::RemoveListener(int id) {
  std::erase_if(m_clickListeners, [id](const auto& l) { return l.first == id; });
  std::erase_if(m_missListeners, [id](const auto& l) { return l.first == id; });
}

void UiSystem::NotifyClick(UiButton& button) {
  const auto listeners = m_clickListeners;
  for (const auto& [id, l] : listeners)
    l(button);
}

void UiSystem::EndFrame(World&) {
  m_primaryPresses = 0;
}

// The ids that are down and the primary pointer are kept: a finger held across the load counts as
// down until its release.
void UiSystem::SceneLoaded(World&) {
  // The old scene's elements are gone; their pointers end without a release.
  m_captures.clear();
}

}  // namespace gb
