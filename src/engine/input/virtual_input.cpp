/*
 * Merges the input of several sources into one set of buttons and one stick. Each button lists the
 * sources holding it, and only the change between no holder and some holder counts as a press or
 * release. Each such edge goes into a frame counter and a tick counter, cleared by EndFrame and
 * PhysicsStep, so both kinds of reader see it. Stick vectors are kept per source and UpdateStick
 * picks the longest. Listeners hear of a change once the state is updated.
 */
#include "engine/input/virtual_input.h"

#include <algorithm>

#include "engine/world.h"

namespace gb {

VirtualInput::VirtualInput(World& world) : m_world(&world) {
  world.AddSystem(this);
  world.SetService<VirtualInput>(this);
}

VirtualInput::~VirtualInput() {
  // Null when built without a world, in which case nothing was registered.
  if (m_world) {
    m_world->RemoveSystem(this);
    m_world->RemoveService<VirtualInput>(this);
  }
}

std::string buttons::NameList() {
  std::string out;
  for (std::string_view name : kAll)
    out += (out.empty() ? "" : ", ") + std::string(name);
  return out;
}

bool buttons::IsMenuControl(std::string_view control) {
  return control == Submit || control == Back || control == "moveUp" || control == "moveDown";
}

std::array<VirtualInput::Button, buttons::kAll.size()> VirtualInput::MakeButtons() {
  // Entry i carries the name kAll[i], which lets Find use the result of buttons::IndexOf directly
  // as an index.
  std::array<Button, buttons::kAll.size()> out;
  for (size_t i = 0; i < out.size(); ++i)
    out[i].name = std::string(buttons::kAll[i]);
  return out;
}

VirtualInput::Button* VirtualInput::Find(std::string_view name) {
  const int index = buttons::IndexOf(name);
  return index < 0 ? nullptr : &m_buttons[static_cast<size_t>(index)];
}

const VirtualInput::Button* VirtualInput::Find(std::string_view name) const {
  return const_cast<VirtualInput*>(this)->Find(name);
}

void VirtualInput::SetButton(const void* source, std::string_view name, bool down) {
  Button* b = Find(name);
  if (!b)
    return;
  // If a key and a pad both hold Jump, the holders go 0, 1, 2, 1, 0: the press counts at the first
  // step and the release at the last. The steps between return early, and so does a repeated call
  // from one source.
  const bool wasHeld = !b->holders.empty();
  auto it = std::find(b->holders.begin(), b->holders.end(), source);
  if (down && it == b->holders.end())
    b->holders.push_back(source);
  else if (!down && it != b->holders.end())
    b->holders.erase(it);
  const bool held = !b->holders.empty();
  if (held == wasHeld)
    return;
  if (held) {
    ++b->framePresses;
    ++b->tickPresses;
  } else {
    ++b->frameReleases;
    ++b->tickReleases;
  }
  Tell({held ? InputChange::Press : InputChange::Release, b->name, {}});
}

void VirtualInput::SetStick(const void* source, Vec2 v) {
  auto it = std::find_if(m_sticks.begin(), m_sticks.end(),
                         [source](const Stick& s) { return s.source == source; });
  if (it == m_sticks.end())
    m_sticks.push_back({source, v});
  else
    it->v = v;
  UpdateStick();
}

void VirtualInput::Forget(const void* source) {
  // Names first: the listeners told of each release may feed input and grow the list.
  std::vector<std::string> held;
  for (const Button& b : m_buttons)
    if (std::find(b.holders.begin(), b.holders.end(), source) != b.holders.end())
      held.push_back(b.name);
  for (const std::string& name : held)
    SetButton(source, name, false);
  // Dropping the entry lets the longest remaining stick take over, or zero if there is none.
  std::erase_if(m_sticks, [source](const Stick& s) { return s.source == source; });
  UpdateStick();
}

void VirtualInput::SpendPresses() {
  // Release counts are left alone, so letting go of a button is still seen.
  for (Button& b : m_buttons)
    b.framePresses = b.tickPresses = 0;
}

void VirtualInput::UpdateStick() {
  Vec2 best;
  // Raw lengths are compared before the cut, so (2, 0) beats (0, 1) and becomes (1, 0). On a tie
  // the source listed first wins.
  for (const Stick& s : m_sticks)
    if (s.v.Length() > best.Length())
      best = s.v;
  if (const float len = best.Length(); len > 1)
    best = best * (1 / len);
  // Listeners hear nothing when a source moves without changing the winning vector.
  if (best == m_stick)
    return;
  m_stick = best;
  Tell({InputChange::Stick, {}, best});
}

bool VirtualInput::ButtonDown(std::string_view name) const {
  const Button* b = Find(name);
  return b && b->framePresses > 0;
}

bool VirtualInput::ButtonUp(std::string_view name) const {
  const Button* b = Find(name);
  return b && b->frameReleases > 0;
}

bool VirtualInput::ButtonDownInTick(std::string_view name) const {
  const Button* b = Find(name);
  return b && b->tickPresses > 0;
}

bool VirtualInput::ButtonUpInTick(std::string_view name) const {
  const Button* b = Find(name);
  return b && b->tickReleases > 0;
}

bool VirtualInput::ButtonHeld(std::string_view name) const {
  const Button* b = Find(name);
  return b && !b->holders.empty();
}

int VirtualInput::AddListener(std::function<void(const InputChange&)> listener) {
  m_listeners.emplace_back(m_nextListener, std::move(listener));
  return m_nextListener++;
}

void VirtualInput::RemoveListener(int id) {
  std::erase_if(m_listeners, [id](const auto& l) { return l.first == id; });
}

void VirtualInput::Tell(const InputChange& change) {
  // Iterates over a copy because a listener may add or remove listeners while it runs. One removed
  // during this round can still be called in it.
  const auto listeners = m_listeners;
  for (const auto& [id, l] : listeners)
    l(change);
}

void VirtualInput::PhysicsStep(World&, float) {
  // Frame counters stay untouched here, since a frame may hold several ticks or none.
  for (Button& b : m_buttons)
    b.tickPresses = b.tickReleases = 0;
}

void VirtualInput::EndFrame(World&) {
  for (Button& b : m_buttons)
    b.framePresses = b.frameReleases = 0;
}

}  // namespace gb
