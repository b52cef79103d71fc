/*
 * Logs and swallows an exception that escapes a routine, and turns each co_await into a wake-up
 * mark on the promise, a game time or a frame number.
 */
#include "engine/core/routine.h"

#include "engine/core/scheduler.h"
#include "engine/log.h"

namespace gb {

void Routine::promise_type::unhandled_exception() {
  // Game logic raises no exceptions; one escaping a routine ends that routine only.
  try {
    // Rethrows the exception in flight so the handlers below can sort it by type.
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("A routine ended with an exception: ") + e.what());
  } catch (...) {
    Log::Error("A routine ended with an exception");
  }
}

void Routine::promise_type::WaitAwaiter::await_suspend(
    CoroutineHandle<promise_type> h) const noexcept {
  promise_type& p = h.promise();
  p.frameWait = false;
  // At game time 12, Wait{0.5f} gives 12.5; without a scheduler the clock counts as 0.
  p.resumeAt = (p.scheduler ? p.scheduler->now() : 0) + seconds;
}

void Routine::promise_type::FrameAwaiter::await_suspend(
    CoroutineHandle<promise_type> h) const noexcept {
  promise_type& p = h.promise();
  p.frameWait = true;
  p.resumeFrame = p.scheduler ? p.scheduler->frame() : 0;
}

}  // namespace gb
