#include "bot/autoplay.h"

#include <cmath>
#include "engine/input.h"
#include "engine/input/focus_navigator.h"

#include "engine/log.h"
#include "engine/trace.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace gb {

// Members are built in the order they are declared, so m_settings is filled before both policies
// are built from it.
Autoplay::Autoplay(BotSettings settings)
    : m_settings(std::move(settings)), m_fight(m_settings), m_boards(m_settings) {}

void Autoplay::Pump(World& world) {
  const double now = world.time().time;
  const double real = world.time().unscaledTime;
  const float dt = m_lastTime < 0 ? 0 : static_cast<float>(now - m_lastTime);
  const float realDt = m_lastRealTime < 0 ? 0 : static_cast<float>(real - m_lastRealTime);
  m_lastTime = now;
  m_lastRealTime = real;

  const SceneView view = ReadScene(world);
  if (view.scene != m_scene) {
    m_scene = view.scene;
    m_sceneStart = now;
    m_tracedSurfaces = false;
  }
  const bool tooLong = view.chips >= 0 && now - m_sceneStart > m_settings.giveUpAfter;
  // Given up only in the fight: a board or the area's clear under way goes on to its end.
  if (tooLong && !m_gaveUp && view.hero.canFight) {
    Log::Info("Autoplay gives the match up after " +
              std::to_string(static_cast<int>(now - m_sceneStart)) + " s");
    m_gaveUp = true;
  }
  m_gaveUp = m_gaveUp && tooLong;
  m_boards.GiveUp(m_gaveUp);
  if (m_settings.pad && m_padTarget) {
    // One button at a time: the board policy waits until this one is pressed or gone.
  } else if (const ButtonView* b = m_boards.Choose(world, view, real)) {
    if (m_settings.pad) {
      m_padTarget = b->button;
      m_padFrom = nullptr;
      m_padSteps = 0;
    } else {
      Log::Info("Autoplay presses '" + b->path + "'");
      TraceEvent(world, "autoplay", {{"press", b->path}});
      m_stats.clicks.push_back(b->path);
      b->button->Click();
    }
  }
  const bool steering = m_settings.pad && Steer(world, real);
  FightMove move = m_fight.Decide(view, dt);
  if (steering)
    move.stick = m_padPush;
  if (Trace::On() && std::floor(now) != std::floor(now - dt))
    TraceState(world, view, move);
  if (view.chips >= 0)
    m_lane.Pump(world);
  Feed(world, move, realDt);
}

bool Autoplay::Steer(World& world, double now) {
  VirtualInput* input = world.service<VirtualInput>();
  FocusNavigator* focus = world.service<FocusNavigator>();
  if (!input || !focus)
    return false;
  // What the last frame pressed goes up first: a press is an edge.
  if (!m_padDown.empty()) {
    input->SetButton(this, m_padDown, false);
    m_padDown.clear();
  }
  m_padPush = {};
  UiButton* target = m_padTarget.get();
  if (!target)
    return false;
  if (!target->interactable || !target->isActiveAndEnabled()) {
    m_padTarget = {};
    return false;
  }
  if (now < m_padNext)
    return true;
  constexpr double kStep = 0.12;  // seconds between two presses of the pad
  m_padNext = now + kStep;
  const std::string path = target->gameObject().path();
  auto press = [&](std::string_view name) {
    Log::Info("Autoplay presses '" + path + "' with " + std::string(name));
    TraceEvent(world, "autoplay", {{"press", path}, {"with", name}});
    m_stats.clicks.push_back(path);
    input->SetButton(this, name, true);
    m_padDown = std::string(name);
    m_padTarget = {};
  };
  focus->Refresh();
  if (focus->focused() == target) {
    press(buttons::Submit);
    return true;
  }
  const std::vector<FocusTarget> targets = focus->Targets();
  const FocusTarget* to = nullptr;
  const FocusTarget* from = nullptr;
  for (const FocusTarget& t : targets) {
    if (t.button == target)
      to = &t;
    if (t.button == focus->focused())
      from = &t;
  }
  if (!to || !from) {
    // Not a board's button: the fight's own, reached by its shortcut as a pad player does.
    if (const auto* shortcut = target->GetComponent<ButtonShortcut>())
      press(shortcut->button);
    else
      m_padTarget = {};
    return true;
  }
  // The push whose landing is nearest the target, as a player eyes the way; none nearer than
  // where the focus is (a way round): the first that goes somewhere not just left.
  auto centre = [](const UiButton* b, const std::vector<FocusTarget>& all) {
    for (const FocusTarget& t : all)
      if (t.button == b)
        return t.rect.Centre();
    return Vec2{};
  };
  const Vec2 goal = centre(to->button, targets);
  float best = (centre(from->button, targets) - goal).Length();
  Vec2 push, detour;
  for (Vec2 d : {Vec2{0, 1}, Vec2{0, -1}, Vec2{1, 0}, Vec2{-1, 0}}) {
    const UiButton* lands = focus->Neighbour(d);
    if (!lands)
      continue;
    if (const float left = (centre(lands, targets) - goal).Length(); left < best) {
      best = left;
      push = d;
    } else if (detour == Vec2{} && lands != m_padFrom) {
      detour = d;
    }
  }
  m_padFrom = from->button;
  m_padPush = push == Vec2{} ? detour : push;
  // Out of reach of the stick, or going round in circles: the board policy chooses again.
  constexpr int kMostSteps = 40;
  if (m_padPush == Vec2{} || ++m_padSteps > kMostSteps) {
    Log::Warning("Autoplay finds no way with the pad to '" + path + "'");
    m_padTarget = {};
    m_padPush = {};
  }
  return true;
}

void Autoplay::TraceState(World& world, const SceneView& view, const FightMove& move) {
  if (!view.hero.present)
    return;
  if (!m_tracedSurfaces) {
    // The ground the bot reads, once a scene: what its routes are made of.
    Json surfaces = Json::array();
    for (const Surface& s : view.surfaces)
      surfaces.push_back({s.left, s.right, s.top, s.bottom});
    TraceEvent(world, "autoplay", {{"surfaces", surfaces}});
    m_tracedSurfaces = true;
  }
  Json enemies = Json::array();
  for (const EnemyView& e : view.enemies)
    enemies.push_back({e.position.x, e.position.y});
  TraceEvent(world, "autoplay",
             {{"hero", {view.hero.position.x, view.hero.position.y}},
              {"hP", view.hero.hP},
              {"grounded", view.hero.grounded},
              {"jump", move.jump},
              {"enemies", enemies},
              {"stick", move.stick.x},
              {"doing", m_fight.reason()},
              {"shots", m_stats.shots},
              {"jumps", m_stats.jumps}});
}

void Autoplay::Tap(World& world, std::string_view name, bool wanted, bool& down, int& count) {
  VirtualInput* input = world.service<VirtualInput>();
  if (!input)
    return;
  // Letting go comes first, whatever is wanted, so a button wanted on every call is pressed and
  // counted on every second one.
  if (down) {
    input->SetButton(this, name, false);
    down = false;
  } else if (wanted) {
    input->SetButton(this, name, true);
    down = true;
    ++count;
  }
}

void Autoplay::Feed(World& world, const FightMove& move, float realDt) {
  VirtualInput* input = world.service<VirtualInput>();
  if (!input)
    return;
  input->SetStick(this, move.stick);
  Tap(world, buttons::Shot, move.shot, m_shotDown, m_stats.shots);
  Tap(world, buttons::Deploy, move.deploy, m_deployDown, m_stats.deploys);
  // move.jump is how long to hold the button, in seconds. A wish made during the hold is dropped,
  // not added. With 0.25 and steps of 0.125, the second call after the press lets go.
  if (m_jumpDown) {
    m_jumpLeft -= realDt;
    if (m_jumpLeft <= 0) {
      input->SetButton(this, buttons::Jump, false);
      m_jumpDown = false;
    }
  } else if (move.jump > 0) {
    input->SetButton(this, buttons::Jump, true);
    m_jumpDown = true;
    m_jumpLeft = move.jump;
    ++m_stats.jumps;
  }
}

}  // namespace gb
