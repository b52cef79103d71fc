/*
 * Opens the game's audio through SDL with the driver forced by an environment variable, once with
 * a driver that does not exist and once with SDL's dummy driver. The variable has to be set before
 * InstallAudio runs, so each test creates its AudioDriver first. After that a source plays a clip
 * while world frames move time on.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/world.h"

namespace {

/// Sets SDL_AUDIODRIVER for one test and puts the old value back.
class AudioDriver {
 public:
  explicit AudioDriver(const char* driver) {
    // getenv's pointer may stop being valid once setenv runs, so the old value is copied into a
    // string first.
    if (const char* old = std::getenv("SDL_AUDIODRIVER"))
      m_old = old;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~AudioDriver() {
    if (m_old)
      setenv("SDL_AUDIODRIVER", m_old->c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
  }

 private:
  // Empty means the variable was not set at all, which the destructor restores with unsetenv and
  // not with an empty text.
  std::optional<std::string> m_old;
};

std::unique_ptr<gb::AudioClip> Beep() {
  auto clip = std::make_unique<gb::AudioClip>();
  clip->name = "beep";
  // One second of a constant level.
  clip->samples.assign(gb::kSampleRate, 1000);
  return clip;
}

TEST(SdlAudio, NoDeviceMeansOneWarningAndSilentPlay) {
  AudioDriver driver("no_such_driver");
  gb::LogCapture log;
  gb::World world;
  auto audio = gb::InstallAudio(world, /*silent=*/false);
  EXPECT_EQ(audio->backend().name(), "null");
  EXPECT_EQ(log.Count(gb::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("No sound device"));

  auto clip = Beep();
  auto* s = world.CreateObject("Speaker").AddComponent<gb::AudioSource>();
  s->clip = clip.get();
  s->Play();
  // Five frames of 0.1 s reach 0.5 s, half of the clip, so the source must still be playing.
  for (int i = 0; i < 5; ++i)
    world.Frame(0.1f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->playbackTime(), 0.5f, 1e-4f) << "the null backend keeps the time";
}

TEST(SdlAudio, TheDummyDriverOpensPlaysPausesAndCloses) {
  AudioDriver driver("dummy");
  gb::LogCapture log;
  auto clip = Beep();
  gb::World world;
  auto audio = gb::InstallAudio(world, /*silent=*/false);
  EXPECT_EQ(log.Count(gb::LogLevel::Warning), 0);
  EXPECT_EQ(audio->backend().name(), "SDL (dummy)");
  auto* s = world.CreateObject("Speaker").AddComponent<gb::AudioSource>();
  s->clip = clip.get();
  // Looping keeps the source's voice going for the rest of the test, whatever the clip's length.
  s->loop = true;
  s->Play();
  s->PlayOneShot(clip.get());
  world.Frame(0.016f);
  EXPECT_TRUE(s->isPlaying());
  audio->SetPaused(true);
  audio->SetPaused(false);
  // The speaker goes while its loop and its one-shot are both under way.
  world.Destroy(s->gameObject());
  world.Frame(0.016f);
  audio.reset();  // closes the device while a one-shot still plays
}

}  // namespace
