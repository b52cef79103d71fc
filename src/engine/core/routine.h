#pragma once
// Timed routines: C++20 coroutines that a component starts and the frame loop resumes.
//
//   Routine Blink() { Show(); co_await Wait{0.5f}; Hide(); }
//   StartRoutine(Blink());
//
// A started routine runs at once up to its first wait. Waits count scaled game time and stand
// still while the time scale is 0. A routine ends with the object that runs it and with the
// object whose code it is (the component whose member function made it).
#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/core/std_compat.h"

namespace gb {

class Component;
class Scheduler;

/// Suspends a routine for `seconds` of game time.
struct Wait {
  float seconds;
};
/// Suspends a routine until the next frame's routine step.
struct NextFrame {};

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    Component* owner = nullptr;  // the component whose code this is, when a member function
    Scheduler* scheduler = nullptr;
    double resumeAt = 0;   // game time at which the current Wait ends
    long resumeFrame = 0;  // frame after which a NextFrame wait ends
    bool frameWait = false;

    promise_type() = default;
    // A member-function routine receives its object first: that is the routine's owner.
    template <class Self, class... Args>
    explicit promise_type(Self& self, Args&&...) {
      if constexpr (std::is_base_of_v<Component, std::remove_cvref_t<Self>>)
        owner = static_cast<Component*>(&self);
    }

    Routine get_return_object() {
      return Routine(CoroutineHandle<promise_type>::from_promise(*this));
    }
    SuspendAlways initial_suspend() noexcept { return {}; }
    SuspendAlways final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct WaitAwaiter {
      float seconds;
      bool await_ready() const noexcept { return false; }
      void await_suspend(CoroutineHandle<promise_type> h) const noexcept;
      void await_resume() const noexcept {}
    };
    struct FrameAwaiter {
      bool await_ready() const noexcept { return false; }
      void await_suspend(CoroutineHandle<promise_type> h) const noexcept;
      void await_resume() const noexcept {}
    };
    WaitAwaiter await_transform(Wait w) { return {w.seconds}; }
    FrameAwaiter await_transform(NextFrame) { return {}; }
  };
  using Handle = CoroutineHandle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      m_handle = std::exchange(o.m_handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  explicit operator bool() const { return static_cast<bool>(m_handle); }
  /// Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(m_handle, {}); }

 private:
  explicit Routine(Handle h) : m_handle(h) {}
  void Reset() {
    if (m_handle)
      m_handle.destroy();
    m_handle = {};
  }
  Handle m_handle;
};

}  // namespace gb
