// Clips made ahead on a worker while the game asks for them: one clip per name, whoever makes it.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/audio/clip.h"

namespace {

// GB_TEST_DATA is a string literal set by the build. The path climbs two folders from it, so these
// tests read the game's own content and not test fixtures.
const std::string kShippedContent = std::string(GB_TEST_DATA) + "/../../content";

TEST(ClipLibrary, AClipMadeAheadIsTheOneTheGameGetsWhileTheWorkerRuns) {
  gb::ClipLibrary library(kShippedContent);
  std::atomic<bool> stop{false};
  // Find runs here while the worker is inside RenderAll, so both threads may want "shot" at the
  // same moment. The stop flag stays false, so nothing cuts the worker short, and join waits for
  // it to return.
  std::thread worker([&] { library.RenderAll(stop); });
  std::vector<gb::LoadError> errors;
  const gb::AudioClip* shot = library.Find("shot", errors);
  worker.join();
  ASSERT_TRUE(shot);
  // This lookup comes after the worker has ended. A second rendering of "shot" must not replace
  // the clip whose pointer was already given out.
  EXPECT_EQ(library.Find("shot", errors), shot) << "the first clip kept is the one handed out";
  for (const std::string& name : library.Names())
    EXPECT_TRUE(library.Find(name, errors)) << name;
  EXPECT_TRUE(errors.empty());
}

TEST(ClipLibrary, FindsTheSoundsAFileNamesHoweverDeepEachOnce) {
  gb::ClipLibrary library(kShippedContent);
  const gb::Json scene = gb::Json::parse(R"({
    "objects": [
      {"components": [{"type": "AudioSource", "fields": {"clip": "music/theme_overworld"}}]},
      {"components": [{"type": "Button", "fields": {"sound": "click", "label": "Play"}}]},
      {"children": [{"fields": {"clips": ["menus/tab", "click", "no/such/sound", 3]}}]}
    ],
    "name": "shot.json"
  })");
  // The names come in order of first appearance. "click" occurs twice and is listed once, while
  // the label, "no/such/sound", the number 3 and the scene's own "shot.json" are all left out.
  EXPECT_EQ(library.NamedIn(scene),
            (std::vector<std::string>{"music/theme_overworld", "click", "menus/tab"}));
  EXPECT_TRUE(library.NamedIn(gb::Json::object()).empty());
}

}  // namespace
