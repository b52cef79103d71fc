// Every sound the game ships, rendered: centred on zero (no offset to thump the speaker when it
// starts and stops) and within full scale.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/clip.h"

namespace {

const std::string kShippedContent = std::string(GB_TEST_DATA) + "/../../content";

TEST(ShippedClips, EveryClipSwingsAboutZeroAndStaysBelowFullScale) {
  gb::ClipLibrary library(kShippedContent);
  const std::vector<std::string> names = library.Names();
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    std::vector<gb::LoadError> errors;
    const gb::AudioClip* clip = library.Find(name, errors);
    ASSERT_TRUE(clip) << name;
    const std::vector<int16_t>& samples = library.Make(*clip);
    ASSERT_EQ(samples.size(), clip->frames) << name << ": the length known ahead";
    double sum = 0, squares = 0;
    int clipped = 0;
    for (int16_t s : samples) {
      sum += s;
      squares += static_cast<double>(s) * s;
      clipped += std::abs(s) >= 32767;
    }
    const double n = static_cast<double>(samples.size());
    const double mean = sum / n, rms = std::sqrt(squares / n);
    ASSERT_GT(rms, 0) << name << " is silent";
    EXPECT_LT(std::abs(mean), 0.02 * rms) << name << ": mean " << mean << ", rms " << rms;
    EXPECT_EQ(clipped, 0) << name;
  }
}

}  // namespace
