// Clips made ahead on a worker while the game asks for them: one clip per name, whoever makes it.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/audio/clip.h"

namespace {

const std::string kShippedContent = std::string(GB_TEST_DATA) + "/../../content";

TEST(ClipLibrary, AClipMadeAheadIsTheOneTheGameGetsWhileTheWorkerRuns) {
  gb::ClipLibrary library(kShippedContent);
  std::atomic<bool> stop{false};
  std::thread worker([&] { library.RenderAll(stop); });
  std::vector<gb::LoadError> errors;
  const gb::AudioClip* shot = library.Find("shot", errors);
  worker.join();
  ASSERT_TRUE(shot);
  EXPECT_EQ(library.Find("shot", errors), shot) << "the first clip kept is the one handed out";
  for (const std::string& name : library.Names())
    EXPECT_TRUE(library.Find(name, errors)) << name;
  EXPECT_TRUE(errors.empty());
}

}  // namespace
