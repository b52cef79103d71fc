/*
 * Plays one controller as a state machine over time. Ensure keeps the loaded controller in step
 * with its name, and the parameter setters only store values, which transitions test later.
 * Advance does the work: it cuts a step at the nearest event, exit moment or end of the step, and
 * at each cut fires due events before trying transitions. The pose is applied once, after the last
 * cut. Parameter values, bindings and the state index belong to one controller, so a change of
 * controller goes through Reset.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/controller_cache.h"
#include "engine/log.h"
#include "engine/world.h"

namespace gb {
namespace {

// Infinity loses in Advance's min and is never at or before m_time, so "no event" and "no exit"
// need no special case there.
constexpr double kNever = std::numeric_limits<double>::infinity();
// A controller whose transitions chase each other (A -> B -> A with nothing to stop them)
// would spin forever in one step; this many is far beyond any sane chain.
constexpr int kMaxTransitionsPerStep = 32;
// Events and transitions per step; only a pathological clip (a tiny looping length) comes near.
constexpr int kMaxActionsPerStep = 100000;

const char* KindName(ParamKind k) {
  switch (k) {
    case ParamKind::Trigger:
      return "a trigger";
    case ParamKind::Bool:
      return "a bool";
    case ParamKind::Int:
      return "an int";
  }
  return "";
}

}  // namespace

std::string Animator::Label() const {
  return "Animator on '" + gameObject().path() + "' (controller '" + controller + "')";
}

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
  m_controller = std::move(c);
  controller = m_controller ? m_controller->name : "";
  // Matching the names keeps Ensure from replacing this controller with a file of the same name.
  m_loadedName = controller;
  Reset();
}

bool Animator::Ensure() {
  if (controller != m_loadedName) {
    // Recorded before the load, so a name that fails to load is not tried again at every call.
    m_loadedName = controller;
    m_controller.reset();
    if (!controller.empty()) {
      if (const Content* content = world().content())
        m_controller = FindController(*content, controller);
      else
        Log::Error(Label() + ": no content folder to read the controller from");
    }
    Reset();
  }
  return m_controller != nullptr;
}

void Animator::Reset() {
  if (m_state < 0 && m_startState.empty())
    m_startState = state;  // still the scene's value: nothing has played yet
  m_values.clear();
  m_bindings.clear();
  m_bound.clear();
  if (m_controller) {
    for (const AnimParameter& p : m_controller->parameters)
      m_values.push_back(p.defaultValue);
    m_bindings.resize(m_controller->clips.size());
    m_bound.resize(m_controller->clips.size(), false);
  }
  // Marks the machine as not started: Advance enters the starting state on its next call, unless
  // Play picks one first.
  m_state = -1;
}

void Animator::Restart() {
  Ensure();
  Reset();
}

// The setters and getters pass through here, and -1 makes them do nothing or return 0 or false.
// Since the controller is loaded on demand, a value set before the first Advance is there when
// that step runs.
int Animator::Parameter(std::string_view name, ParamKind kind, const char* verb) {
  if (!Ensure())
    return -1;  // the broken or missing controller has been reported already
  const int i = m_controller->FindParameter(name);
  if (i < 0) {
    m_controller->WarnOnce(name,
                           Label() + ": " + verb + ": no parameter '" + std::string(name) + "'");
    return -1;
  }
  const ParamKind actual = m_controller->parameters[i].kind;
  if (actual != kind) {
    m_controller->WarnOnce(name, Label() + ": " + verb + ": parameter '" + std::string(name) +
                                     "' is " + KindName(actual) + ", not " + KindName(kind));
    return -1;
  }
  return i;
}

void Animator::SetTrigger(std::string_view name) {
  if (int i = Parameter(name, ParamKind::Trigger, "SetTrigger"); i >= 0)
    m_values[i] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = Parameter(name, ParamKind::Trigger, "ResetTrigger"); i >= 0)
    m_values[i] = 0;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Parameter(name, ParamKind::Bool, "SetBool"); i >= 0)
    m_values[i] = value ? 1 : 0;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (int i = Parameter(name, ParamKind::Int, "SetInteger"); i >= 0)
    m_values[i] = value;
}
bool Animator::GetTrigger(std::string_view name) {
  const int i = Parameter(name, ParamKind::Trigger, "GetTrigger");
  return i >= 0 && m_values[i] != 0;
}
bool Animator::GetBool(std::string_view name) {
  const int i = Parameter(name, ParamKind::Bool, "GetBool");
  return i >= 0 && m_values[i] != 0;
}
int Animator::GetInteger(std::string_view name) {
  const int i = Parameter(name, ParamKind::Int, "GetInteger");
  return i >= 0 ? m_values[i] : 0;
}

// Leaves the parameters alone, so a trigger set earlier can still move the animator out of this
// state at the next step.
bool Animator::Play(std::string_view stateName) {
  if (!Ensure())
    return false;
  const int i = m_controller->FindState(stateName);
  if (i < 0) {
    Log::Warning(Label() + ": Play: no state '" + std::string(stateName) + "'");
    return false;
  }
  Enter(i);
  return true;
}

void Animator::Enter(int stateIndex) {
  m_state = stateIndex;
  m_time = 0;
  m_phase = 0;
  m_nextEvent = 0;
  m_pass = 0;
  m_exitReached = -1;
  state = m_controller->states[stateIndex].name;
}

const AnimationClip* Animator::Clip() const {
  if (!m_controller || m_state < 0)
    return nullptr;
  const int clip = m_controller->states[m_state].clip;
  return clip < 0 ? nullptr : &m_controller->clips[clip];
}

// Keeps counting over loops: 3 s in a looping 2 s clip gives 1.5. In a state without a clip or
// length it is 1, as if finished, and before the start it is 0.
float Animator::normalizedTime() const {
  const AnimationClip* clip = Clip();
  if (!clip || clip->length <= 0)
    return m_state < 0 ? 0.0f : 1.0f;
  return static_cast<float>(m_time / clip->length);
}

// All conditions must pass, so a transition with none holds.
bool Animator::Holds(const AnimTransition& t) const {
  for (const AnimCondition& c : t.conditions) {
    const int v = m_values[c.parameter];
    const bool pass = c.op == CondOp::Set         ? v != 0
                      : c.op == CondOp::Equals    ? v == c.value
                      : c.op == CondOp::NotEquals ? v != c.value
                      : c.op == CondOp::Greater   ? v > c.value
                                                  : v < c.value;
    if (!pass)
      return false;
  }
  return true;
}

// Transitions are numbered any-state first, then the current state's own, in file order: the
// order in which they are tried.
bool Animator::Ready(const AnimTransition& t, int index) const {
  if (!Holds(t))
    return false;
  if (!t.exitTime)
    return true;
  const AnimationClip* clip = Clip();
  // With no length to measure against, the exit time counts as reached.
  if (!clip || clip->length <= 0)
    return true;
  // On a looping clip the exit time is a moment in each pass, not a threshold. A condition that
  // turns true just after it must wait for the next pass, when Advance stops there and records the
  // index.
  if (clip->loop)
    return index == m_exitReached;
  return m_time >= *t.exitTime * clip->length;
}

bool Animator::TakeReadyTransition() {
  const auto& any = m_controller->anyState;
  for (size_t i = 0; i < any.size(); ++i) {
    // Without this a lasting bool condition would re-enter the state it leads to again and again
    // and hold its clip at the start.
    if (any[i].to == m_state && !any[i].canTransitionToSelf)
      continue;
    if (Ready(any[i], static_cast<int>(i)))
      return Take(any[i]), true;
  }
  const auto& own = m_controller->states[m_state].transitions;
  for (size_t i = 0; i < own.size(); ++i)
    if (Ready(own[i], static_cast<int>(any.size() + i)))
      return Take(own[i]), true;
  return false;
}

void Animator::Take(const AnimTransition& t) {
  // Using a trigger spends it; one that is not tested stays set.
  for (const AnimCondition& c : t.conditions)
    if (m_controller->parameters[c.parameter].kind == ParamKind::Trigger)
      m_values[c.parameter] = 0;
  // Read before Enter, which changes the clip and clears the time and phase. For example, 0.3 s
  // into a 1.2 s loop is phase 0.25, and a new 0.8 s clip starts its pose at 0.2 s. Only the pose
  // shifts: events and exit times of the new state count from zero.
  const AnimationClip* from = Clip();
  double phase = 0;
  if (t.keepPhase && from && from->loop && from->length > 0)
    phase = PoseTime() / from->length;
  Enter(t.to);
  m_phase = phase;
}

// Seconds into the clip that the pose shows: the state's time, moved on by a kept phase.
double Animator::PoseTime() const {
  const AnimationClip* clip = Clip();
  const double length = clip ? clip->length : 0;
  const double t = m_time + m_phase * length;
  if (!clip || length <= 0)
    return t;
  return clip->loop ? std::fmod(t, length) : std::min(t, length);
}

double Animator::NextEventTime() const {
  const AnimationClip* clip = Clip();
  if (!clip || m_nextEvent >= clip->events.size())
    return kNever;
  // An event at 0.2 s in a 0.5 s loop comes due at 0.2, 0.7 and 1.2 s of state time, as m_pass
  // goes 0, 1, 2.
  return clip->events[m_nextEvent].time + static_cast<double>(m_pass) * clip->length;
}

// The earliest point at or after now where an exit-time transition whose conditions hold
// becomes ready on a looping clip, or passes its threshold on another clip.
double Animator::NextExitMoment(int& which) const {
  which = -1;
  const AnimationClip* clip = Clip();
  if (!clip || clip->length <= 0)
    return kNever;
  const double length = clip->length;
  double best = kNever;
  auto consider = [&](const AnimTransition& t, int index) {
    if (!t.exitTime || !Holds(t))
      return;
    double moment = *t.exitTime * length;
    if (clip->loop) {
      // Finds the first pass whose exit moment is not behind. With a 2 s clip, exitTime 0.5 and
      // m_time 3.5, the difference is 1.25, k is 2 and the moment is 5 s.
      const double k = std::max(0.0, std::ceil(m_time / length - *t.exitTime));
      moment = (*t.exitTime + k) * length;
      // Rounding can put the result a hair before now; without the extra pass the step would go
      // backwards.
      if (moment < m_time)
        moment += length;
    } else if (moment <= m_time) {
      return;  // already past: Ready takes it
    }
    // A tie keeps the earlier one, which matches the order in which transitions are tried.
    if (moment < best)
      best = moment, which = index;
  };
  const auto& any = m_controller->anyState;
  for (size_t i = 0; i < any.size(); ++i)
    if (any[i].to != m_state || any[i].canTransitionToSelf)
      consider(any[i], static_cast<int>(i));
  const auto& own = m_controller->states[m_state].transitions;
  for (size_t i = 0; i < own.size(); ++i)
    consider(own[i], static_cast<int>(any.size() + i));
  return best;
}

void Animator::FireNextEvent() {
  const AnimationClip* clip = Clip();
  const ClipEvent& event = clip->events[m_nextEvent];
  // Move on first: the message may change this animator's state.
  if (++m_nextEvent == clip->events.size() && clip->loop) {
    m_nextEvent = 0;
    ++m_pass;
  }
  gameObject().SendMessage(event.message, event.arg);
}

void Animator::Advance(float dt) {
  if (!Ensure())
    return;
  // A message may swap the controller; the one this step walks stays alive until it ends.
  const std::shared_ptr<const AnimatorController> walking = m_controller;
  if (m_state < 0) {
    int start = m_startState.empty() ? -1 : walking->FindState(m_startState);
    if (start < 0 && !m_startState.empty())
      Log::Warning(Label() + ": no state '" + m_startState + "' to start in");
    Enter(start < 0 ? walking->defaultState : start);
  }
  double remaining = std::max(0.0, static_cast<double>(dt) * std::max(0.0f, speed));
  int transitions = 0;
  for (int actions = 0; actions < kMaxActionsPerStep; ++actions) {
    if (NextEventTime() <= m_time) {
      FireNextEvent();
      // After a swap m_state no longer belongs to the controller being walked, so the step ends
      // without a pose and drops its remaining time; the same goes for an animator that was
      // switched off.
      if (m_controller != walking || !isActiveAndEnabled())
        return;
      continue;
    }
    if (TakeReadyTransition()) {
      if (++transitions >= kMaxTransitionsPerStep) {
        walking->WarnOnce("\ntransitions", Label() + ": more than " +
                                               std::to_string(kMaxTransitionsPerStep) +
                                               " transitions in one step; do two states lead "
                                               "to each other with nothing to wait for?");
        break;
      }
      continue;
    }
    const double rate = walking->states[m_state].speed;
    // Checked after events and transitions, so a step of zero length or a state of speed 0 can
    // still fire what is due and leave.
    if (remaining <= 0 || rate <= 0)
      break;
    // remaining is in step seconds and m_time in clip seconds. From 1.0 with 0.5 left at rate 2,
    // end is 2.0; an event at 1.4 stops the walk there, costs 0.2 and leaves 0.3.
    const double end = m_time + remaining * rate;
    int exitWhich = -1;
    const double exit = NextExitMoment(exitWhich);
    const double event = NextEventTime();
    const double stop = std::min({end, exit, event});
    // Events due at the stop fire before the transition there is taken (top of the loop).
    m_exitReached = exit == stop ? exitWhich : -1;
    remaining = stop >= end ? 0 : remaining - (stop - m_time) / rate;
    m_time = stop;
  }
  Pose();
}

void Animator::Pose() {
  const AnimationClip* clip = Clip();
  if (!clip || clip->tracks.empty())
    return;
  const auto index = static_cast<size_t>(m_controller->states[m_state].clip);
  if (!m_bound[index]) {
    // Bound on first use, so children made after the animator woke are found.
    m_bindings[index] = BindTracks(gameObject(), *m_controller, *clip);
    m_bound[index] = true;
  }
  ApplyTracks(*m_controller, *clip, m_bindings[index], static_cast<float>(PoseTime()));
}

}  // namespace gb

using gb::Animator;

GB_REFLECT(Animator) {
  // FireNextEvent sends messages by name to this object, so a clip's own events can reach these
  // three too.
  gb::Reflect<Animator>("Animator")
      .Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Field("state", &Animator::state)
      .Message("SetTrigger", &Animator::SetTrigger)
      .Message("ResetTrigger", &Animator::ResetTrigger)
      .Message("Play", &Animator::Play);
}
