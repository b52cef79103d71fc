#pragma once
// Runs timed routines and delayed calls (invokes) in the order they were started.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"

namespace gb {

class Component;
class GameObject;
struct Time;

class Scheduler {
 public:
  explicit Scheduler(const Time& time) : m_time(time) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  /// Starts a routine run by `runner` and steps it at once to its first wait.
  void Start(Routine routine, Component& runner, std::string name = {});
  /// Calls the message `name` on `target` after `delay` seconds of game time.
  void Invoke(Component& target, std::string name, float delay);

  /// Stops routines run by `runner` that were started under `name`.
  void StopByName(const Component& runner, std::string_view name);
  /// Stops every routine run by `runner`.
  void StopAll(const Component& runner);
  /// Cancels invokes of `name` (all, when empty) on `target`.
  void CancelInvokes(const Component& target, std::string_view name);
  bool IsInvoking(const Component& target, std::string_view name) const;
  /// Routines that are still running, run by `runner`.
  int RunningCount(const Component& runner) const;

  /// Ends every routine and invoke that runs on, or whose code belongs to, a component of
  /// `object`. Called before the object's components are freed.
  void DropObject(const GameObject& object);
  /// Resumes routines whose waits have run out and makes due invokes (frame step 4).
  void Run();
  /// Routines and invokes pending.
  size_t size() const { return m_entries.size(); }

  double now() const;
  long frame() const;

 private:
  struct Entry {
    std::uint64_t seq = 0;
    Routine::Handle handle;  // empty for an invoke
    Component* runner = nullptr;
    Component* owner = nullptr;
    std::string name;
    double invokeAt = 0;
    bool dead = false;
    bool running = false;
  };
  bool Due(const Entry& e) const;
  void Step(Entry& e);
  void Kill(Entry& e);
  void Sweep();

  const Time& m_time;
  std::vector<std::unique_ptr<Entry>> m_entries;
  std::uint64_t m_nextSeq = 1;
  int m_depth = 0;  // > 0 while entries are being iterated or stepped
};

}  // namespace gb
