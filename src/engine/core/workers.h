#pragma once
// Where the game's background jobs run (drawing the art, making the sound clips). Natively each
// job gets a thread of its own. A browser build with threads hands them to a few threads made
// at start (a web worker cannot start while the main thread waits for it). A browser build
// without threads runs each job at once on the caller's thread, behind the loading bar.
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace gb {

/// A fixed set of threads taking jobs in the order given. Jobs still waiting when it goes are
/// dropped; the running ones end first.
class WorkerPool {
 public:
  explicit WorkerPool(unsigned threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void Post(std::function<void()> job);
  unsigned size() const { return static_cast<unsigned>(m_threads.size()); }

 private:
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<std::function<void()>> m_jobs;
  bool m_stop = false;
  std::vector<std::thread> m_threads;
};

namespace workers {

enum class Mode { OwnThreads, Pool, Inline };
#if defined(__EMSCRIPTEN__) && defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr Mode kMode = Mode::Pool;
#elif defined(__EMSCRIPTEN__)
inline constexpr Mode kMode = Mode::Inline;
#else
inline constexpr Mode kMode = Mode::OwnThreads;
#endif
/// The threads of the browser's pool; the page's worker count must cover them.
inline constexpr unsigned kPoolThreads = 4;

/// The pool jobs go to in Mode::Pool, made on first use.
WorkerPool& Pool();

/// How many helpers a job cut in parts may have beside its caller: at most `wanted`, and none
/// where jobs run inline.
unsigned Helpers(unsigned wanted);

/// Runs `job` in the background and gives its result; where nothing runs in the background the
/// job is done before this returns.
template <class F>
auto Async(F&& job) -> std::future<std::invoke_result_t<std::decay_t<F>&>> {
  using Result = std::invoke_result_t<std::decay_t<F>&>;
  if constexpr (kMode == Mode::OwnThreads) {
    return std::async(std::launch::async, std::forward<F>(job));
  } else {
    auto task = std::make_shared<std::packaged_task<Result()>>(std::forward<F>(job));
    std::future<Result> result = task->get_future();
    if constexpr (kMode == Mode::Pool)
      Pool().Post([task] { (*task)(); });
    else
      (*task)();
    return result;
  }
}

}  // namespace workers
}  // namespace gb
