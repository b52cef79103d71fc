// The shipped music: the fades and the victory sequence wait for these clips' real lengths, so
// each must load, last as long as its role needs, loop only where the player loops it, and sit
// at the same loudness as the others without the synthesiser having to scale it down.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/audio/clip.h"
#include "engine/audio/synth.h"

namespace {

struct Music {
  const char* name;
  bool loops;
  float minSeconds;
  float maxSeconds;
};

constexpr Music kMusic[] = {
    {"music/battle_zone1", true, 30, 60},     {"music/battle_zone2", true, 30, 60},
    {"music/theme_overworld", true, 30, 60},  {"music/theme_wave", true, 30, 60},
    {"music/theme_victory", false, 6, 10},    {"music/jingle_gate", false, 2, 4},
    {"music/jingle_area_clear", false, 4, 7}, {"music/jingle_game_over", false, 3, 5},
};

double Db(double level) {
  return 20 * std::log10(std::max(level, 1e-9));
}

TEST(MusicClips, EachLoadsWithItsLengthLoopAndLevel) {
  gb::ClipLibrary& library = gb::ClipLibrary::For(GB_CONTENT_DIR);
  for (const Music& m : kMusic) {
    SCOPED_TRACE(m.name);
    std::vector<gb::LoadError> errors;
    const gb::AudioClip* clip = library.Find(m.name, errors);
    for (const auto& e : errors)
      ADD_FAILURE() << e.ToString();
    ASSERT_NE(clip, nullptr);
    EXPECT_GE(clip->length(), m.minSeconds);
    EXPECT_LE(clip->length(), m.maxSeconds);

    // A jingle marked as a loop would lose its ringing end; a loop that is not marked would
    // leave a gap of silence at every turn.
    std::ifstream file(library.PathOf(m.name));
    gb::Sound sound;
    ASSERT_TRUE(gb::ParseSound(gb::Json::parse(file), m.name, sound, errors));
    EXPECT_EQ(sound.loop, m.loops);

    int peak = 0;
    double sum = 0;
    library.Make(*clip);
    for (int16_t s : clip->samples) {
      peak = std::max(peak, std::abs(static_cast<int>(s)));
      sum += static_cast<double>(s) * s;
    }
    // At full scale the mix was scaled down to fit, which means the file's volume is too high.
    EXPECT_LT(peak, 32767) << "the mix would clip";
    const double rms = Db(std::sqrt(sum / clip->samples.size()) / 32767);
    EXPECT_GT(rms, -19.0) << "much quieter than the other music";
    EXPECT_LT(rms, -12.0) << "much louder than the other music";
  }
}

}  // namespace
