#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <vector>

#include "engine/core/workers.h"

namespace {

// The browser's pool: jobs posted from a job that waits for them still run, as the art's
// drawing waits for its helpers while the pool also holds the sound clips' long job.
TEST(WorkerPool, RunsEveryJobWhileOneOfItsThreadsWaitsForOthers) {
  std::atomic<int> done{0};
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  {
    gb::WorkerPool pool(3);
    pool.Post([released] { released.wait(); });  // a long job, like the clips
    std::promise<int> outer;
    std::future<int> outerResult = outer.get_future();
    pool.Post([&] {
      std::vector<std::future<void>> parts;
      for (int i = 0; i < 4; ++i) {
        auto part = std::make_shared<std::packaged_task<void()>>([&] { ++done; });
        parts.push_back(part->get_future());
        pool.Post([part] { (*part)(); });
      }
      for (std::future<void>& p : parts)
        p.wait();
      outer.set_value(done.load());
    });
    EXPECT_EQ(outerResult.get(), 4);
    release.set_value();
  }
  EXPECT_EQ(done.load(), 4);
}

TEST(Workers, AsyncGivesTheJobsResult) {
  std::future<int> answer = gb::workers::Async([] { return 6 * 7; });
  EXPECT_EQ(answer.get(), 42);
  EXPECT_LE(gb::workers::Helpers(3), 3u);
}

}  // namespace
