#include "engine/input/focus_navigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/input/button_shortcut.h"
#include "engine/input/virtual_input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_system.h"
#include "engine/world.h"

namespace gb {
namespace {

// A push past this (of 1) is a move; held, it repeats after the first wait, then faster.
constexpr float kPush = 0.5f;
constexpr double kFirstRepeat = 0.45;
constexpr double kRepeat = 0.16;
// Reference pixels: the frame's width and its gap around the button.
constexpr float kFrameWidth = 4;
constexpr float kFrameGap = 3;
const Color kFrameColor{1.0f, 0.84f, 0.25f, 1};

// The stick's direction as one of four (x right, y up), or 0 when it is not pushed far enough.
int DirectionOf(Vec2 stick) {
  if (std::abs(stick.x) < kPush && std::abs(stick.y) < kPush)
    return 0;
  if (std::abs(stick.x) >= std::abs(stick.y))
    return stick.x > 0 ? 1 : 2;
  return stick.y > 0 ? 3 : 4;
}

Vec2 VectorOf(int direction) {
  switch (direction) {
    case 1:
      return {1, 0};
    case 2:
      return {-1, 0};
    case 3:
      return {0, 1};
    case 4:
      return {0, -1};
    default:
      return {};
  }
}

UiButton* ButtonOn(const GameObject& object) {
  for (const auto& c : object.components())
    if (c->type().IsA(TypeOf<UiButton>()))
      return static_cast<UiButton*>(c.get());
  return nullptr;
}

}  // namespace

FocusNavigator::FocusNavigator(World& world) : m_world(&world) {
  world.AddSystem(this);
  world.SetService<FocusNavigator>(this);
}

FocusNavigator::~FocusNavigator() {
  m_world->RemoveSystem(this);
  m_world->RemoveService<FocusNavigator>(this);
}

std::vector<FocusTarget> FocusNavigator::Targets() const {
  std::vector<FocusTarget> out;
  const UiSystem* ui = m_world->service<UiSystem>();
  if (!ui)
    return out;
  const std::vector<UiElement> elements = LayOutInterface(*m_world, ui->screenSize());
  // Front to back: what takes pointers over a button's centre hides it from a tap, and so
  // from the focus.
  std::vector<Rect> above;
  const Canvas* top = nullptr;
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    bool takes = false;
    for (PointerTarget* t : it->object->GetComponents<PointerTarget>())
      takes = takes || (t->enabled() && t->AcceptsPointer());
    if (!takes)
      continue;
    UiButton* b = ButtonOn(*it->object);
    const Vec2 c = it->rect.Centre();
    bool hidden = false;
    for (const Rect& r : above)
      hidden = hidden || r.Contains(c);
    above.push_back(it->rect);
    if (!b || !b->focusable || !b->enabled() || hidden || it->rect.w <= 0 || it->rect.h <= 0)
      continue;
    if (!top)
      top = it->canvas;
    if (it->canvas == top)
      out.push_back({b, it->rect});
  }
  // Back in the order of the hierarchy: the first is the board's first button.
  std::reverse(out.begin(), out.end());
  return out;
}

void FocusNavigator::Refocus(const std::vector<FocusTarget>& targets) {
  for (const FocusTarget& t : targets)
    if (t.button == m_focus.get())
      return;
  m_focus = {};
  for (const FocusTarget& t : targets)
    if (t.button->defaultFocus) {
      m_focus = t.button;
      return;
    }
  if (targets.empty())
    return;
  const FocusTarget* best = &targets.front();
  if (m_lastCentre.x >= 0) {
    float bestDistance = std::numeric_limits<float>::max();
    for (const FocusTarget& t : targets)
      if (const float d = (t.rect.Centre() - m_lastCentre).Length(); d < bestDistance) {
        bestDistance = d;
        best = &t;
      }
  }
  m_focus = best->button;
}

const FocusTarget* FocusNavigator::Neighbour(const std::vector<FocusTarget>& targets,
                                             Vec2 direction) const {
  const FocusTarget* from = nullptr;
  for (const FocusTarget& t : targets)
    if (t.button == m_focus.get())
      from = &t;
  if (!from)
    return nullptr;
  // Screen pixels grow downward: up on the stick is up on the screen.
  const Vec2 d{direction.x, -direction.y};
  const Vec2 origin = from->rect.Centre();
  const FocusTarget* best = nullptr;
  bool bestInLine = false;
  float bestScore = std::numeric_limits<float>::max();
  for (const FocusTarget& t : targets) {
    if (&t == from)
      continue;
    const Vec2 v = t.rect.Centre() - origin;
    const float along = v.x * d.x + v.y * d.y;
    const float across = std::abs(v.x * d.y - v.y * d.x);
    if (along <= 1)
      continue;
    // In line: the two overlap across the direction (a row for left and right, a column for
    // up and down). Those come first; the others only within a cone of about 63 degrees.
    const Rect& a = t.rect;
    const Rect& b = from->rect;
    const bool inLine = d.x != 0 ? SpansOverlap(a.y, a.y + a.h, b.y, b.y + b.h)
                                 : SpansOverlap(a.x, a.x + a.w, b.x, b.x + b.w);
    if (!inLine && across > 2 * along)
      continue;
    const float score = inLine ? along : along + 2 * across;
    if ((inLine && !bestInLine) || (inLine == bestInLine && score < bestScore)) {
      best = &t;
      bestInLine = inLine;
      bestScore = score;
    }
  }
  return best;
}

UiButton* FocusNavigator::Neighbour(Vec2 direction) {
  const std::vector<FocusTarget> targets = Targets();
  Refocus(targets);
  const FocusTarget* to = Neighbour(targets, direction);
  return to ? to->button : nullptr;
}

void FocusNavigator::Move(Vec2 direction) {
  const std::vector<FocusTarget> targets = Targets();
  Refocus(targets);
  if (const FocusTarget* to = Neighbour(targets, direction)) {
    m_focus = to->button;
    m_lastCentre = to->rect.Centre();
  }
}

bool FocusNavigator::shown() const {
  const VirtualInput* input = m_world->service<VirtualInput>();
  return m_focus && input && input->deviceInUse() != InputDevice::Touch;
}

void FocusNavigator::Refresh() {
  const std::vector<FocusTarget> targets = Targets();
  Refocus(targets);
  for (const FocusTarget& t : targets)
    if (t.button == m_focus.get())
      m_lastCentre = t.rect.Centre();
}

void FocusNavigator::BeginFrame(World& world) {
  VirtualInput* input = world.service<VirtualInput>();
  if (!input)
    return;
  // The interface is laid out only when a key or pad asks something of it: headless runs of
  // the fight pay nothing.
  const double now = world.time().unscaledTime;
  const int direction = DirectionOf(input->joystick());
  if (direction == 0) {
    m_held = 0;
  } else if (direction != m_held) {
    m_held = direction;
    m_repeatAt = now + kFirstRepeat;
    Move(VectorOf(direction));
  } else if (now >= m_repeatAt) {
    m_repeatAt = now + kRepeat;
    Move(VectorOf(direction));
  }

  if (input->ButtonDown(buttons::Submit)) {
    Refresh();
    if (UiButton* b = m_focus.get()) {
      // The press is the button's: with the pad's A it is also Jump, which a match resumed by
      // it must not see.
      input->SpendPresses();
      b->Click();
      return;
    }
  }
  if (input->ButtonDown(buttons::Back)) {
    for (const FocusTarget& t : Targets())
      if (const auto* shortcut = t.button->GetComponent<ButtonShortcut>();
          shortcut && shortcut->button == buttons::Pause) {
        input->SpendPresses();
        t.button->Click();
        return;
      }
  }
}

void FocusNavigator::SceneLoaded(World&) {
  m_focus = {};
  m_lastCentre = {-1, -1};
}

void FocusNavigator::Draw(Painter& painter) {
  if (!painter.drawing())
    return;
  Refresh();
  if (!shown())
    return;
  const UiSystem* ui = m_world->service<UiSystem>();
  if (!ui)
    return;
  const std::optional<UiElement> e = ui->ElementOf(m_focus->gameObject());
  if (!e)
    return;
  const float k = e->scale.y;
  const float gap = (kFrameGap + kFrameWidth / 2) * k;
  const Rect r{e->rect.x - gap, e->rect.y - gap, e->rect.w + 2 * gap, e->rect.h + 2 * gap};
  painter.OutlineRect(r, kFrameWidth * k, kFrameColor);
}

}  // namespace gb
