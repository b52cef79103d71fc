/*
 * Keeps routines and delayed calls in one list, told apart by whether an entry has a coroutine
 * handle. Start steps a routine at once, and Run later resumes the entries that are due. Stopping
 * only marks an entry dead; Sweep frees it once no pass or step is under way, so entries stay
 * valid however deeply routines start or stop each other.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/log.h"
#include "engine/object.h"

namespace gb {
namespace {
// Sums of frame times drift by a few ulps: a wait of 0.2 s started at 1.0 s ends on the frame
// that shows 1.2 s, not one frame later.
constexpr double kTimeSlack = 1e-6;
}  // namespace

Scheduler::~Scheduler() {
  for (auto& e : m_entries)
    if (e->handle)
      e->handle.destroy();
}

double Scheduler::now() const {
  return m_time.time;
}
long Scheduler::frame() const {
  return m_time.frameCount;
}

void Scheduler::Start(Routine routine, Component& runner, std::string name) {
  Routine::Handle h = routine.Release();
  if (!h)
    return;
  auto entry = std::make_unique<Entry>();
  entry->seq = m_nextSeq++;
  entry->handle = h;
  entry->runner = &runner;
  // A routine made by a free function has no owner of its own, so it lives and dies with its
  // runner.
  entry->owner = h.promise().owner ? h.promise().owner : &runner;
  entry->name = std::move(name);
  // Must be set before the first step, because the awaiters read the clock through it.
  h.promise().scheduler = this;
  Entry& e = *entry;
  m_entries.push_back(std::move(entry));
  // The first step runs now, inside the caller's frame step.
  Step(e);
}

void Scheduler::Invoke(Component& target, std::string name, float delay) {
  auto entry = std::make_unique<Entry>();
  entry->seq = m_nextSeq++;
  entry->runner = entry->owner = &target;
  entry->name = std::move(name);
  entry->invokeAt = now() + std::max(0.0f, delay);
  m_entries.push_back(std::move(entry));
}

void Scheduler::Kill(Entry& e) {
  if (e.dead)
    return;
  e.dead = true;
  // A routine cannot be destroyed while it is the one running; Step does it when it returns.
  if (e.handle && !e.running) {
    e.handle.destroy();
    e.handle = {};
  }
}

// An empty name matches only routines started without one; in CancelInvokes it matches every
// invoke.
void Scheduler::StopByName(const Component& runner, std::string_view name) {
  for (auto& e : m_entries)
    if (e->handle && e->runner == &runner && e->name == name)
      Kill(*e);
  Sweep();
}

void Scheduler::StopAll(const Component& runner) {
  for (auto& e : m_entries)
    if (e->handle && e->runner == &runner)
      Kill(*e);
  Sweep();
}

void Scheduler::CancelInvokes(const Component& target, std::string_view name) {
  for (auto& e : m_entries)
    if (!e->handle && !e->dead && e->runner == &target && (name.empty() || e->name == name))
      Kill(*e);
  Sweep();
}

bool Scheduler::IsInvoking(const Component& target, std::string_view name) const {
  return std::any_of(m_entries.begin(), m_entries.end(), [&](const auto& e) {
    return !e->handle && !e->dead && e->runner == &target && (name.empty() || e->name == name);
  });
}

int Scheduler::RunningCount(const Component& runner) const {
  return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(), [&](const auto& e) {
    return e->handle && !e->dead && e->runner == &runner;
  }));
}

void Scheduler::DropObject(const GameObject& object) {
  // Dead entries are skipped before their runner is looked at, since its component may already be
  // freed.
  for (auto& e : m_entries)
    if (!e->dead && (&e->runner->gameObject() == &object || &e->owner->gameObject() == &object))
      Kill(*e);
  Sweep();
}

bool Scheduler::Due(const Entry& e) const {
  if (!e.handle)
    return now() + kTimeSlack >= e.invokeAt;
  const Routine::promise_type& p = e.handle.promise();
  return p.frameWait ? frame() > p.resumeFrame : now() + kTimeSlack >= p.resumeAt;
}

void Scheduler::Step(Entry& e) {
  ++m_depth;
  e.running = true;
  e.handle.resume();
  e.running = false;
  --m_depth;
  // Covers both a routine that finished and one that was killed while it ran, which Kill could
  // only mark.
  if (e.handle.done() || e.dead) {
    e.handle.destroy();
    e.handle = {};
    e.dead = true;
  }
  Sweep();
}

void Scheduler::Run() {
  ++m_depth;
  // Entries started during this pass wait for the next frame's pass.
  const std::uint64_t lastSeq = m_nextSeq - 1;
  // Goes by index because a step may start routines and make the vector reallocate; the entries
  // themselves stay in place on the heap.
  for (size_t i = 0; i < m_entries.size(); ++i) {
    Entry& e = *m_entries[i];
    if (e.dead || e.seq > lastSeq || !Due(e))
      continue;
    if (e.handle) {
      Step(e);
    } else {
      // Marked before the call, so the message can invoke its own name again and IsInvoking no
      // longer counts this one.
      e.dead = true;
      if (!CallMessage(*e.runner, e.name, {}))
        Log::Warning("Invoke: " + e.runner->type().name + " of '" + e.runner->gameObject().path() +
                     "' has no message '" + e.name + "'");
    }
  }
  --m_depth;
  Sweep();
}

void Scheduler::Sweep() {
  if (m_depth > 0)
    return;
  std::erase_if(m_entries, [](const auto& e) { return e->dead && !e->running; });
}

}  // namespace gb
