/*
 * Runs posted jobs on a fixed set of threads, which sleep on one condition variable and share the
 * queue and stop flag under one mutex.
 */
#include "engine/core/workers.h"

#include <algorithm>

namespace gb {

WorkerPool::WorkerPool(unsigned threads) {
  for (unsigned i = 0; i < std::max(threads, 1u); ++i)
    m_threads.emplace_back([this] {
      for (;;) {
        std::function<void()> job;
        {
          std::unique_lock lock(m_mutex);
          m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
          if (m_stop)
            return;
          job = std::move(m_jobs.front());
          m_jobs.pop_front();
        }
        // The job runs with the lock released, so other threads can take jobs and a job can itself
        // call Post.
        job();
      }
    });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(m_mutex);
    m_stop = true;
    m_jobs.clear();
  }
  m_wake.notify_all();
  for (std::thread& t : m_threads)
    t.join();
}

void WorkerPool::Post(std::function<void()> job) {
  {
    std::lock_guard lock(m_mutex);
    m_jobs.push_back(std::move(job));
  }
  m_wake.notify_one();
}

namespace workers {

WorkerPool& Pool() {
  static WorkerPool pool(kPoolThreads);
  return pool;
}

unsigned Helpers(unsigned wanted) {
  // With four pool threads, a caller wanting 8 helpers gets 2 and one wanting 1 gets 1.
  if constexpr (kMode == Mode::Inline)
    return 0;
  // The pool's threads also run the jobs that wait for these helpers: one is always left.
  if constexpr (kMode == Mode::Pool)
    return std::min(wanted, kPoolThreads - 2);
  return wanted;
}

}  // namespace workers
}  // namespace gb
