/*
 * Drives audio sources through a world whose audio service runs silent, and checks what the mixer
 * makes of them. The first fixture gives a test a world, an installed service and one source; the
 * test sets fields, calls Play, PlayOneShot or Stop, then moves time on with Run or asks the mixer
 * for samples directly. Field changes such as volume and loop reach the voices in a world frame,
 * so a frame has to come before the mix that should show them. A second fixture reads the clip
 * field from JSON through reflection, with sounds from the test data folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio.h"
#include "engine/core/reflect.h"
#include "engine/log.h"
#include "engine/world.h"

namespace {

// Quiet mixes pass the limiter unchanged, turned down by the mix's headroom.
constexpr float kMix = gb::Mixer::kHeadroom;

/// A clip of `seconds` of a constant level, so mixed output shows the gains.
std::unique_ptr<gb::AudioClip> MakeClip(float seconds, int16_t level = 16384) {
  // The default level is half of full scale, 16384 / 32768 = 0.5, which is the 0.5f factor in the
  // expected mix values below. A constant level leaves gain, pan and limiter as what shapes the
  // output.
  auto clip = std::make_unique<gb::AudioClip>();
  clip->name = "test";
  clip->samples.assign(static_cast<size_t>(std::lround(seconds * gb::kSampleRate)), level);
  return clip;
}

class Sound : public ::testing::Test {
 protected:
  void SetUp() override {
    audio = gb::InstallAudio(world, /*silent=*/true);
    source = world.CreateObject("Speaker").AddComponent<gb::AudioSource>();
  }
  /// Mixes past every voice's fade in, so the next block shows the voices' steady levels.
  void Settle() {
    // Two channels times twice the ramp's length in frames. A ramp of n frames is therefore mixed
    // for 2n, so it is over with room to spare.
    std::vector<float> block(2 * 2 *
                             static_cast<size_t>(gb::Mixer::kRampSeconds * gb::kSampleRate));
    audio->mixer().Mix(block.data(), static_cast<int>(block.size() / 2), 2);
  }
  /// Frames of 0.1 s of real time.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i)
      world.Frame(0.1f);
  }

  // Declared before the audio service, so it is destroyed after it: the service goes while the
  // world and its sources still stand.
  gb::World world;
  std::unique_ptr<gb::AudioSystem> audio;
  gb::AudioSource* source = nullptr;
  std::unique_ptr<gb::AudioClip> second = MakeClip(1.0f);
  std::unique_ptr<gb::AudioClip> half = MakeClip(0.5f);
};

// Stops at 0.3 s, 0.9 s and 1.1 s. No check falls on exactly 1.0 s, where the rounding of ten
// steps of 0.1f would decide the result.
TEST_F(Sound, AClipPlaysForItsLengthOnTheNullBackend) {
  EXPECT_EQ(audio->backend().name(), "null");
  source->clip = second.get();
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  Run(3);
  EXPECT_NEAR(source->playbackTime(), 0.3f, 1e-4f);
  Run(6);
  EXPECT_TRUE(source->isPlaying()) << "0.9 s into a 1 s clip";
  Run(2);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->playbackTime(), 0);
}

TEST_F(Sound, ALoopGoesOnAndStopEndsItAtOnce) {
  source->clip = half.get();
  source->loop = true;
  source->Play();
  Run(7);
  EXPECT_TRUE(source->isPlaying());
  // Position wraps by the clip's length: 0.7 - 0.5 = 0.2 s into the second pass.
  EXPECT_NEAR(source->playbackTime(), 0.2f, 1e-4f) << "0.7 s into a 0.5 s loop";
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(audio->mixer().voiceCount(), 0u);
}

TEST_F(Sound, TurningTheLoopOffLetsTheClipEnd) {
  source->clip = half.get();
  source->loop = true;
  source->Play();
  Run(7);
  // Switched off at 0.7 s, in the second pass, which ends at 1.0 s. The voice still plays at 0.9 s
  // and is gone at 1.1 s, so the flag has to be followed while the voice runs, not just taken at
  // Play.
  source->loop = false;
  Run(2);
  EXPECT_TRUE(source->isPlaying()) << "the second pass is not over yet";
  Run(2);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(Sound, PlayRestartsAndSwitchesClips) {
  source->clip = second.get();
  source->Play();
  Run(5);
  // Changing the field alone does not restart anything here; the Play that follows cuts the old
  // voice and starts the new clip from zero.
  source->clip = half.get();
  source->Play();
  EXPECT_EQ(source->playbackTime(), 0);
  EXPECT_EQ(audio->mixer().voiceCount(), 1u) << "the first clip was cut";
  Run(6);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(Sound, OneShotsPlayOverTheClipAndDoNotCountAsPlaying) {
  source->PlayOneShot(half.get(), 0.5f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(audio->mixer().voiceCount(), 1u);
  source->clip = second.get();
  source->Play();
  // Play and Stop happen with no frame between, so the one-shot is still at its start: it lives at
  // 0.4 s and is over at 0.6 s.
  source->Stop();
  EXPECT_EQ(audio->mixer().voiceCount(), 1u) << "Stop leaves one-shots alone";
  Run(4);
  EXPECT_EQ(audio->mixer().voiceCount(), 1u);
  Run(2);
  EXPECT_EQ(audio->mixer().voiceCount(), 0u) << "over after 0.5 s";
}

TEST_F(Sound, AOneShotAtAPointOutlivesNothingButItsLength) {
  gb::AudioSource::PlayClipAtPoint(world, half.get(), {3, 0, 0}, 0.8f);
  Run(4);
  EXPECT_EQ(audio->mixer().voiceCount(), 1u);
  Run(2);
  EXPECT_EQ(audio->mixer().voiceCount(), 0u);
}

TEST_F(Sound, SoundKeepsRealTimeWhenTheGameIsFrozen) {
  world.time().timeScale = 0;
  source->clip = half.get();
  source->Play();
  Run(6);
  EXPECT_FALSE(source->isPlaying()) << "time scale 0 pauses the game, not the sound";
}

TEST_F(Sound, PausingHoldsEveryVoiceAndResumesWithoutAJump) {
  source->clip = second.get();
  source->Play();
  Run(3);
  audio->SetPaused(true);
  // Two seconds of frames, longer than the whole clip. If paused time were counted, or made up on
  // resuming, the clip would have ended instead of standing at 0.3 s and then 0.5 s.
  Run(20);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->playbackTime(), 0.3f, 1e-4f);
  audio->SetPaused(false);
  Run(2);
  EXPECT_NEAR(source->playbackTime(), 0.5f, 1e-4f);
}

// The clamped value is written back to the field, both by Play and by a frame. NaN needs its own
// case because comparisons with it are false, so a plain min and max clamp could let it through
// into the mix.
TEST_F(Sound, VolumesAreClampedToZeroToOne) {
  struct Case {
    float set;
    float clamped;
  } cases[] = {{0.5f, 0.5f}, {1.5f, 1}, {-0.2f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  source->clip = second.get();
  source->loop = true;
  for (const Case& c : cases) {
    source->volume = c.set;
    source->Play();
    EXPECT_EQ(source->volume, c.clamped) << "on Play, from " << c.set;
    source->volume = c.set;
    Run(1);
    EXPECT_EQ(source->volume, c.clamped) << "each frame, from " << c.set;
    Settle();
    float out[2];
    audio->mixer().Mix(out, 1, 2);
    EXPECT_NEAR(out[0], kMix * 0.5f * c.clamped, 1e-4f) << "mixed, from " << c.set;
  }
}

TEST_F(Sound, AFadeWrittenEachFrameReachesTheMix) {
  source->clip = second.get();
  source->loop = true;
  source->Play();
  Settle();
  float out[2];
  source->volume = 0.25f;
  // The new volume is handed to the mixer in a frame; without this one the mix would still be at
  // the old level.
  Run(1);
  // The first block after a change ramps to it; the next one is at the new level.
  float block[64];
  // Thirty-two stereo frames, left and right in turn: block[0] is the first left sample and
  // block[62] the last, so a falling ramp makes the first the larger.
  audio->mixer().Mix(block, 32, 2);
  EXPECT_GT(block[0], block[62]);
  audio->mixer().Mix(out, 1, 2);
  EXPECT_NEAR(out[0], kMix * 0.5f * 0.25f, 1e-4f);
}

TEST_F(Sound, MasterAndMusicVolumesMultiplyOneShotsAndMusic) {
  auto* music = world.CreateObject("Music").AddComponent<gb::AudioSource>();
  music->music = true;
  music->clip = second.get();
  music->volume = 0.5f;
  music->Play();
  audio->mixer().SetMasterVolume(0.5f);
  audio->mixer().SetBusVolume(gb::Bus::Music, 0.5f);
  audio->mixer().SetBusVolume(gb::Bus::Effects, 2);  // clamped to 1
  source->PlayOneShot(half.get(), 0.5f);
  Settle();
  float out[2];
  audio->mixer().Mix(out, 1, 2);
  // music 0.5 x bus 0.5 x master 0.5 = 0.125; effect 1 x scale 0.5 x master 0.5 = 0.25
  EXPECT_NEAR(out[0], kMix * 0.5f * (0.125f + 0.25f), 1e-4f);
}

TEST_F(Sound, APointToOneSideOfTheListenerPansToThatSide) {
  auto& cam = world.CreateObject("Camera");
  cam.transform().SetPosition({10, 0, 0});
  cam.AddComponent<gb::AudioListener>()->fullPanDistance = 20;
  // The clip is 10 units right of the listener and full pan is at 20, so the pan is 10 / 20 = 0.5.
  // The far side drops to 1 - 0.5 = 0.5 and the near side keeps its full level.
  gb::AudioSource::PlayClipAtPoint(world, half.get(), {20, 0, 0});
  Settle();
  float out[2];
  audio->mixer().Mix(out, 1, 2);
  EXPECT_NEAR(out[0], kMix * 0.5f * 0.5f, 1e-4f) << "left";
  EXPECT_NEAR(out[1], kMix * 0.5f, 1e-4f) << "right";
}

TEST_F(Sound, ALoudPileOfSoundsIsHeldAtTheLimiterNeverClippedAndLetGoAfterIt) {
  for (int i = 0; i < 12; ++i)
    source->PlayOneShot(half.get());  // twelve at half scale: six times full scale
  // The test changes no limiter settings, so a default-made one holds the threshold the mixer is
  // using.
  const gb::LimiterSettings limiter;
  std::vector<float> out(2 * gb::kSampleRate / 2);  // a quarter of a second
  audio->mixer().Mix(out.data(), static_cast<int>(out.size() / 2), 2);
  for (float v : out)
    ASSERT_LT(std::abs(v), 1.0f);
  // The last sample is taken because the limiter has had the whole block to settle by then.
  EXPECT_NEAR(out.back(), limiter.threshold, 0.01f) << "held at the threshold, as loud as allowed";
  EXPECT_GT(audio->mixer().TakeStats().limitedFrames, 0);

  Run(5);  // the pile is over; a second and a half of quiet is six of the limiter's releases
  std::vector<float> quiet(2 * gb::kSampleRate * 3 / 2);
  audio->mixer().Mix(quiet.data(), static_cast<int>(quiet.size() / 2), 2);
  gb::AudioSource::PlayClipUnpanned(world, second.get(), 0.5f);
  Settle();
  float after[2];
  audio->mixer().Mix(after, 1, 2);
  EXPECT_NEAR(after[0], kMix * 0.5f * 0.5f, 1e-3f) << "a quiet sound after it is not held";
}

TEST_F(Sound, ASourceInTheWorldPansByItsPlaceOnScreenAndAnUnpannedClipDoesNot) {
  auto& cam = world.CreateObject("Camera");
  cam.transform().SetPosition({10, 0, 0});
  cam.AddComponent<gb::AudioListener>()->fullPanDistance = 20;
  source->transform().SetPosition({0, 0, 0});
  source->PlayOneShot(half.get());
  // One frame is enough without Settle: only the balance between the sides is compared, not their
  // level.
  float out[2];
  audio->mixer().Mix(out, 1, 2);
  EXPECT_GT(out[0], out[1]) << "a source left of the camera sounds from the left";
  Run(6);  // past the end of the one-shot
  gb::AudioSource::PlayClipUnpanned(world, half.get());
  Settle();
  audio->mixer().Mix(out, 1, 2);
  EXPECT_GT(out[0], 0);
  EXPECT_NEAR(out[0], out[1], 1e-6f);
}

TEST_F(Sound, AHiddenObjectFallsSilentAndAGoneOneLeavesItsOneShots) {
  source->clip = second.get();
  source->loop = true;
  source->Play();
  source->gameObject().SetActive(false);
  Run(1);
  EXPECT_FALSE(source->isPlaying());

  source->gameObject().SetActive(true);
  source->Play();
  source->PlayOneShot(half.get());
  // The object goes in the next frame, and the source pointer with it, so from there on only the
  // mixer is asked. The one-shot is 0.1 s in after that frame and over after five more.
  world.Destroy(source->gameObject());
  Run(1);
  EXPECT_EQ(audio->mixer().voiceCount(), 1u) << "the clip stops, the one-shot plays on";
  Run(5);
  EXPECT_EQ(audio->mixer().voiceCount(), 0u);
}

TEST_F(Sound, PlayOnAwakeStartsTheClip) {
  auto& obj = world.CreateObject("Ambience");
  // Kept inactive while the fields are set, so that waking sees both the clip and the flag. The
  // clip has to start within SetActive(true), as no frame runs before the check.
  obj.SetActive(false);
  auto* s = obj.AddComponent<gb::AudioSource>();
  s->clip = half.get();
  s->playOnAwake = true;
  obj.SetActive(true);
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(Sound, MissingClipsAreLoggedAndIgnored) {
  gb::LogCapture log;
  source->Play();
  source->PlayOneShot(nullptr);
  gb::AudioSource::PlayClipAtPoint(world, nullptr, {});
  EXPECT_FALSE(source->isPlaying());
  // One warning for each of the three calls above, none of which starts a voice.
  EXPECT_EQ(log.Count(gb::LogLevel::Warning), 3);
  EXPECT_TRUE(log.Contains("'Speaker' has no clip"));
}

TEST_F(Sound, OnlyEffectsAreStolenWhenVoicesRunOut) {
  auto* music = world.CreateObject("Music").AddComponent<gb::AudioSource>();
  music->clip = second.get();
  music->music = true;
  music->Play();
  // With the music that makes six requests more than there are voices. The music is the oldest
  // voice, so it would be the first to go if age alone decided.
  for (size_t i = 0; i < gb::Mixer::kMaxVoices + 5; ++i)
    source->PlayOneShot(half.get());
  EXPECT_EQ(audio->mixer().voiceCount(), gb::Mixer::kMaxVoices);
  EXPECT_TRUE(music->isPlaying());
}

TEST_F(Sound, TheServiceMayGoBeforeTheSources) {
  source->clip = second.get();
  source->Play();
  // Taking the service away also takes it out of the world's lookup. The source must then report
  // silence, and a later Play and frame must run without a mixer.
  audio.reset();
  EXPECT_EQ(world.service<gb::AudioSystem>(), nullptr);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  Run(1);
}

TEST(SoundWithoutService, SourcesAreQuiet) {
  gb::World world;
  auto clip = MakeClip(1);
  auto* s = world.CreateObject("Speaker").AddComponent<gb::AudioSource>();
  s->clip = clip.get();
  s->Play();
  s->PlayOneShot(clip.get());
  gb::AudioSource::PlayClipAtPoint(world, clip.get(), {});
  world.Frame(0.1f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->playbackTime(), 0);
}

// --- clips named in scene data

class ClipFields : public ::testing::Test {
 protected:
  // Looks up the clip field by name in the type's reflection data and runs its reader on the
  // source, with the world in the context so that the reader can reach the content. On failure the
  // reason is left in err.
  bool Read(const gb::Json& value, std::string& err) {
    gb::LoadContext ctx;
    ctx.world = &world;
    ctx.file = "scene.json";
    return gb::TypeOf<gb::AudioSource>().FindField("clip")->read(*source, value, ctx, err);
  }
  // The order of these members matters: the world takes a pointer to the content and the source is
  // made in the world, so each must be built after the one before.
  gb::Content content{std::string(GB_TEST_DATA) + "/audio"};
  gb::World world{&content};
  gb::AudioSource* source = world.CreateObject("Speaker").AddComponent<gb::AudioSource>();
};

TEST_F(ClipFields, NameAClipOnceLoadedAndShared) {
  std::string err;
  ASSERT_TRUE(Read("beep", err)) << err;
  ASSERT_NE(source->clip, nullptr);
  EXPECT_EQ(source->clip->name, "beep");
  EXPECT_NEAR(source->clip->length(), 0.25f, 1e-4f);
  const gb::AudioClip* first = source->clip;
  ASSERT_TRUE(Read("beep", err));
  // The same pointer, not an equal clip: a second read of a name must not load another copy.
  EXPECT_EQ(source->clip, first);
  EXPECT_EQ(gb::TypeOf<gb::AudioSource>().FindField("clip")->write(*source), "beep");
  ASSERT_TRUE(Read(nullptr, err));
  EXPECT_EQ(source->clip, nullptr);
}

TEST_F(ClipFields, AnUnknownOrBrokenClipIsAClearError) {
  struct Case {
    gb::Json value;
    std::vector<std::string> says;
  } cases[] = {
      {"nope", {"sound clip 'nope'", "no sound 'nope'", "sound/nope.json"}},
      {"broken", {"sound clip 'broken'", "broken.json", "layers/0/wave", "kazoo"}},
      {"../audio/sound/beep", {"not a sound name"}},
      {12, {"expected a sound clip name"}},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_FALSE(Read(c.value, err)) << c.value;
    for (const std::string& part : c.says)
      EXPECT_NE(err.find(part), std::string::npos) << err << "\n  lacks: " << part;
  }
}

TEST_F(ClipFields, TheContentCheckListsBrokenSoundFiles) {
  std::vector<gb::LoadError> errors;
  gb::CheckSounds(content.dir(), errors);
  // Exactly one error, so the good sound files in the folder must pass without a word.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].file.find("broken.json"), std::string::npos);
}

}  // namespace
